#pragma once

// What the tests and the benchmarks may see of the sound output.

#include <QByteArray>
#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace soundoutput_detail {

// Waits until every image handed over so far has been started or turned down.
bool WaitUntilIdle(std::chrono::milliseconds timeout);

// The format the device was opened with; nothing while no device is open.
std::optional<SDL_AudioSpec> DeviceFormat();

// When the audio thread last handed the first samples of a sound to the device.
std::chrono::steady_clock::time_point LastSoundReachedDevice();

// How many times a device has been opened so far.
std::uint64_t DevicesOpened();

// How many images have been handed to the output so far.
std::uint64_t ImagesHandedOver();

// How long the device stays open after a sound has ended.
std::chrono::milliseconds CloseAfterSilence();

// Replaces the decoder (an empty function restores DecodeWaveImage), so that a
// test can make it fail in ways the real one should not.
using Decoder = std::function<std::vector<Uint8>(const QByteArray&, const SDL_AudioSpec&)>;
void SetDecoder(Decoder decoder);

} // namespace soundoutput_detail
