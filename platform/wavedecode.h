#pragma once

#include <QByteArray>
#include <SDL.h>
#include <vector>

// Decodes a WAV image (PCM of any width, or Microsoft ADPCM) and converts it to
// the device's sample format, rate and channel count. Anything that is no
// playable WAV image gives an empty buffer.
std::vector<Uint8> DecodeWaveImage(const QByteArray& image, const SDL_AudioSpec& device);
