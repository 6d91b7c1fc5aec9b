#pragma once

// What the tests and the benchmarks may see of the sound output.

#include <SDL.h>
#include <chrono>
#include <optional>

namespace soundoutput_detail {

// Waits until every image handed over so far has been started or turned down.
bool WaitUntilIdle(std::chrono::milliseconds timeout);

// The format the device was opened with; nothing while no device is open.
std::optional<SDL_AudioSpec> DeviceFormat();

// When the audio thread last handed the first samples of a sound to the device.
std::chrono::steady_clock::time_point LastSoundReachedDevice();

} // namespace soundoutput_detail
