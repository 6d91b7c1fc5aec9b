#pragma once

#include <QByteArray>
#include <memory>

// Sound output from memory. The image is a complete WAV file (8/16-bit PCM,
// mono or stereo, 8,000 to 22,050 Hz, or Microsoft ADPCM). The call returns at
// once, the sound plays in the background, and a new sound cuts off the one
// still playing. Whatever goes wrong (no device, a busy device, bytes that are
// no WAV image) gives silence and no message. The output keeps its own
// reference to the image for as long as it needs it.
void PlayWaveImage(std::shared_ptr<const QByteArray> image);
