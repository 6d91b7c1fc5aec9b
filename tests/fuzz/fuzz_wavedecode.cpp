// libFuzzer target for the WAV decoder: any bytes, decoded for the device
// format the game asks for. What it looks for: crashes, reads outside the
// image, and allocations beyond the fuzzer's -malloc_limit_mb.
//   make fuzz                     runs it for FUZZ_SECONDS (default 300)

#include "platform/wavedecode.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SDL_AudioSpec device = [] {
        SDL_AudioSpec spec{};
        spec.freq = 44100;
        spec.format = AUDIO_S16SYS;
        spec.channels = 2;
        return spec;
    }();
    const QByteArray image =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<Uint8> decoded = DecodeWaveImage(image, device);
    // Every frame the device gets is whole.
    if (decoded.size() % 4 != 0) __builtin_trap();
    return 0;
}
