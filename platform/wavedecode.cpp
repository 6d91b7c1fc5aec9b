#include "platform/wavedecode.h"

#include "platform/sdlaudio.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// What one conversion may reserve. SDL's converter asks for four times what it
// gives back when it resamples: two minutes of 8 kHz for a 48 kHz device take
// about 100 MB on the way.
constexpr std::uint64_t kMostConvertedBytes = 160ull << 20;

struct Chunk {
    qsizetype offset = -1; // of the body, in the image
    qsizetype length = 0;
    bool Found() const { return offset >= 0; }
};

quint32 Read32(const QByteArray& image, qsizetype offset) {
    return qFromLittleEndian<quint32>(image.constData() + offset);
}

quint16 Read16(const QByteArray& image, qsizetype offset) {
    return qFromLittleEndian<quint16>(image.constData() + offset);
}

// Finds the format chunk, the fact chunk and the data chunk. A chunk before the
// data that claims more bytes than the image holds makes the image damaged; a
// data chunk cut short keeps what is there, as a file cut short would play.
std::optional<std::array<Chunk, 3>> FindChunks(const QByteArray& image) {
    if (image.size() < 12 || std::memcmp(image.constData(), "RIFF", 4) != 0 ||
        std::memcmp(image.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Chunk format, fact, data;
    qsizetype position = 12;
    while (position <= image.size() - 8) {
        const char* id = image.constData() + position;
        const quint64 claimed = Read32(image, position + 4);
        const qsizetype body = position + 8;
        const auto available = static_cast<quint64>(image.size() - body);
        if (std::memcmp(id, "data", 4) == 0) {
            data = {body, static_cast<qsizetype>(std::min(claimed, available))};
            break;
        }
        if (claimed > available) return std::nullopt;
        if (std::memcmp(id, "fmt ", 4) == 0 && !format.Found())
            format = {body, static_cast<qsizetype>(claimed)};
        else if (std::memcmp(id, "fact", 4) == 0 && !fact.Found())
            fact = {body, static_cast<qsizetype>(claimed)};
        position = body + static_cast<qsizetype>(claimed + (claimed & 1));
    }
    if (!format.Found() || format.length < 16 || !data.Found()) return std::nullopt;
    return std::array<Chunk, 3>{format, fact, data};
}

// The most sample frames the data can hold: the bits of its samples for plain
// formats, and what a block's header says for the block-wise ADPCM ones.
bool LastsTooLong(const QByteArray& image, const Chunk& format, const Chunk& data) {
    const quint16 tag = Read16(image, format.offset);
    const quint64 channels = Read16(image, format.offset + 2);
    const quint64 rate = Read32(image, format.offset + 4);
    const quint64 blockAlign = Read16(image, format.offset + 12);
    const quint64 bits = Read16(image, format.offset + 14);
    if (channels == 0 || rate == 0 || rate > INT_MAX) return true;

    const quint64 dataBytes = static_cast<quint64>(data.length);
    quint64 frames = dataBytes * 8 / (channels * std::max<quint64>(bits, 1));
    const bool adpcm = tag == 0x0002 || tag == 0x0011;
    if (adpcm && format.length >= 20 && blockAlign > 0) {
        const quint64 perBlock = Read16(image, format.offset + 18);
        const quint64 blocks = (dataBytes + blockAlign - 1) / blockAlign;
        frames = std::max(frames, blocks * perBlock);
    }
    return frames > kLongestSoundSeconds * rate;
}

void Put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void PutChunk(QByteArray& out, const char* id, const QByteArray& image, const Chunk& chunk) {
    out.append(id, 4);
    Put32(out, static_cast<quint32>(chunk.length));
    out.append(image.constData() + chunk.offset, chunk.length);
    if (chunk.length & 1) out.append('\0');
}

// The image as SDL is to see it: the three chunks it reads, their sizes true to
// what follows them. Nothing when the image is damaged or lasts too long.
std::optional<QByteArray> Checked(const QByteArray& image) {
    const auto chunks = FindChunks(image);
    if (!chunks) return std::nullopt;
    const auto& [format, fact, data] = *chunks;
    if (data.length == 0 || LastsTooLong(image, format, data)) return std::nullopt;
    QByteArray checked;
    checked.reserve(12 + 8 + format.length + 1 + 8 + fact.length + 1 + 8 + data.length + 1);
    checked.append("RIFF");
    Put32(checked, 0); // filled in below
    checked.append("WAVE");
    PutChunk(checked, "fmt ", image, format);
    if (fact.Found()) PutChunk(checked, "fact", image, fact);
    PutChunk(checked, "data", image, data);
    qToLittleEndian(static_cast<quint32>(checked.size() - 8), checked.data() + 4);
    return checked;
}

// An ADPCM recording ends in a padded block; its fact chunk holds the true
// number of frames. Plain samples count for themselves.
Uint32 FramesCounted(const QByteArray& checked) {
    constexpr qsizetype kFormatTag = 20, kFirstChunkAfterFormat = 12 + 8;
    const qsizetype afterFormat =
        kFirstChunkAfterFormat + ((Read32(checked, 16) + 1) & ~quint32{1});
    if (Read16(checked, kFormatTag) == 0x0001 || afterFormat > checked.size() - 12 ||
        std::memcmp(checked.constData() + afterFormat, "fact", 4) != 0 ||
        Read32(checked, afterFormat + 4) < 4)
        return UINT32_MAX;
    const quint32 frames = Read32(checked, afterFormat + 8);
    return frames > 0 ? frames : UINT32_MAX;
}

} // namespace

std::vector<Uint8> DecodeWaveImage(const QByteArray& image, const SDL_AudioSpec& device) {
    if (image.size() > INT_MAX) return {};
    const SdlAudioApi* sdl = SdlAudio();
    if (!sdl) return {};
    const std::optional<QByteArray> checked = Checked(image);
    if (!checked) return {};

    SDL_RWops* source =
        sdl->RWFromConstMem(checked->constData(), static_cast<int>(checked->size()));
    if (!source) return {};
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!sdl->LoadWAV_RW(source, 1, &format, &samples, &length)) return {};
    const auto release = [sdl](Uint8* buffer) { sdl->FreeWAV(buffer); };
    const std::unique_ptr<Uint8, decltype(release)> owned(samples, release);

    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes == 0) return {};
    length -= length % frameBytes;
    length = static_cast<Uint32>(
        std::min<std::uint64_t>(length, std::uint64_t{FramesCounted(*checked)} * frameBytes));
    if (length == 0) return {};

    SDL_AudioCVT cvt;
    const int needed = sdl->BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                          device.format, device.channels, device.freq);
    if (needed < 0 || cvt.len_mult <= 0 ||
        static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(cvt.len_mult) >
            std::min<std::uint64_t>(kMostConvertedBytes, INT_MAX))
        return {};

    // The whole sound goes through one SDL_ConvertAudio call: it resamples the
    // buffer in one piece, so nothing of the end is held back as it would be by
    // a streaming resampler waiting for more input.
    std::vector<Uint8> converted(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(converted.data(), samples, length);
    if (needed == 0) {
        converted.resize(length);
        return converted;
    }
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (sdl->ConvertAudio(&cvt) < 0) return {};
    converted.resize(static_cast<size_t>(cvt.len_cvt));
    return converted;
}
