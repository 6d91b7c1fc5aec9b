#include "platform/wavedecode.h"

#include <climits>
#include <cstring>
#include <memory>

std::vector<Uint8> DecodeWaveImage(const QByteArray& image, const SDL_AudioSpec& device) {
    if (image.isEmpty() || image.size() > INT_MAX) return {};
    // An ADPCM recording ends in a padded block; the fact chunk has the true length.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    SDL_RWops* source = SDL_RWFromConstMem(image.constData(), static_cast<int>(image.size()));
    if (!source) return {};
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(source, 1, &format, &samples, &length)) return {};
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(samples, &SDL_FreeWAV);

    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes == 0) return {};
    length -= length % frameBytes;
    if (length == 0) return {};

    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                         device.format, device.channels, device.freq);
    if (needed < 0 || length > static_cast<Uint32>(INT_MAX / cvt.len_mult)) return {};

    // The whole sound goes through one SDL_ConvertAudio call: it resamples the
    // buffer in one piece, so nothing of the end is held back as it would be by
    // a streaming resampler waiting for more input.
    std::vector<Uint8> converted(static_cast<size_t>(length) * cvt.len_mult);
    std::memcpy(converted.data(), samples, length);
    if (needed == 0) {
        converted.resize(length);
        return converted;
    }
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) return {};
    converted.resize(static_cast<size_t>(cvt.len_cvt));
    return converted;
}
