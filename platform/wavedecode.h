#pragma once

#include <QByteArray>
#include <SDL.h>
#include <vector>

// The longest sound the decoder takes. The game's longest lasts 2.5 s; an
// image that claims more is damaged, or made to exhaust memory.
constexpr int kLongestSoundSeconds = 120;

// Decodes a WAV image (PCM of any width, or Microsoft ADPCM) and converts it to
// the device's sample format, rate and channel count. Anything that is no
// playable WAV image, or that would last longer than kLongestSoundSeconds,
// gives an empty buffer. Needs the audio library; without it, gives nothing.
std::vector<Uint8> DecodeWaveImage(const QByteArray& image, const SDL_AudioSpec& device);
