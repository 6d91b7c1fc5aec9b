/*
 * Builds PCM WAV images in memory. ToneSamples makes interleaved 440 Hz sine samples, WaveImage
 * wraps any sample bytes in a 44-byte RIFF/fmt/data header with the data from byte 44, and Tone
 * combines the two.
 */
#pragma once

// WAV images made in memory, for the sound tests and benchmarks.

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <numbers>

// A complete PCM WAV image around raw samples.
inline QByteArray WaveImage(int rate, int bits, int channels, const QByteArray& samples) {
    QByteArray image;
    const auto put32 = [&](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        image.append(bytes, 4);
    };
    const auto put16 = [&](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        image.append(bytes, 2);
    };
    const int frameBytes = channels * bits / 8;
    image.append("RIFF");
    // The 36 header bytes after this field, plus the data, plus a pad byte when the data is odd.
    // For example, 1103 sample bytes give 1140.
    put32(static_cast<quint32>(36 + samples.size() + samples.size() % 2));
    image.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(static_cast<quint16>(channels));
    put32(static_cast<quint32>(rate));
    // Byte rate and block align come from frameBytes. 8-bit mono at 11025 Hz gives 11025 and 1.
    put32(static_cast<quint32>(rate * frameBytes));
    put16(static_cast<quint16>(frameBytes));
    put16(static_cast<quint16>(bits));
    image.append("data");
    put32(static_cast<quint32>(samples.size()));
    image.append(samples);
    // RIFF chunks are padded to an even length. The data size above leaves the pad out.
    if (samples.size() % 2) image.append('\0');
    return image;
}

// A 440 Hz sine at a fraction of full scale on the channels in channelMask
// (bit 0 left, bit 1 right); the other channels stay silent.
inline QByteArray ToneSamples(int rate, int bits, int channels, double seconds, double amplitude,
                              unsigned channelMask = ~0u) {
    // Rounds to whole frames: 0.25 s at 11025 Hz is 2756.25, which gives 2756.
    const auto frames = std::lround(rate * seconds);
    QByteArray samples;
    samples.reserve(frames * channels * bits / 8);
    for (long i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * 440.0 * i / rate);
        for (int channel = 0; channel < channels; ++channel) {
            const double sample = (channelMask >> channel) & 1u ? value : 0.0;
            if (bits == 8) {
                // 8-bit PCM is unsigned around 128. Amplitude 0.8 ranges from 26 to 230.
                samples.append(static_cast<char>(std::lround(128 + 127 * sample)));
            } else {
                char bytes[2];
                // 16-bit PCM is signed little-endian. Amplitude 0.8 peaks at 26214.
                qToLittleEndian(static_cast<qint16>(std::lround(32767 * sample)), bytes);
                samples.append(bytes, 2);
            }
        }
    }
    return samples;
}

inline QByteArray Tone(int rate, int bits, int channels, double seconds, double amplitude = 0.8,
                       unsigned channelMask = ~0u) {
    return WaveImage(rate, bits, channels,
                     ToneSamples(rate, bits, channels, seconds, amplitude, channelMask));
}
