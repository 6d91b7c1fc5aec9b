/*
 * Tests the sound output by playing WAV images and reading back what SDL's disk audio driver
 * writes to a temporary file, and tests the WAV decoder on its own without a device. A global
 * environment points the disk driver at a file of this process's own before any test runs. A
 * Capture notes the file's size and the number of device openings when it is made. Its Await waits
 * for the output to go idle and for enough bytes, then turns them into a Recording whose Span,
 * Length and Peak tell where and how loud sound was heard. The decoder tests hand images from
 * wavefixture.h to DecodeWaveImage with a stereo signed 16-bit device spec. The last test checks
 * that playing returns quickly, prints nothing to stderr and leaves no SDL thread running once the
 * device has closed.
 */
#include "components/UWave.h"
#include "platform/soundoutput.h"
#include "platform/soundoutput_p.h"
#include "platform/wavedecode.h"
#include "tests/platform/wavefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Unless a driver is named, what plays goes to a file through SDL's disk driver.
[[maybe_unused]] const bool diskDriverByDefault = [] {
    // This runs during static initialization, before any test opens audio, so the variable is in
    // place when SDL reads it. A driver that was already named is kept, and the disk tests then
    // skip themselves.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "disk");
    return true;
}();

// An unset variable reads as an empty array, which matches no driver name.
bool DriverIs(const char* name) {
    return qgetenv("SDL_AUDIODRIVER") == name;
}

// DiskFileEnvironment::SetUp fills this in, and Capture reads it. It stays empty when another
// driver is chosen.
QString diskFile;

// Every test program writes a file of its own, so that they may run side by side.
class DiskFileEnvironment : public ::testing::Environment {
public:
    // This runs once before all tests. Every later opening of the disk device writes into this
    // process's temporary directory.
    void SetUp() override {
        if (!DriverIs("disk")) return;
        directory = std::make_unique<QTemporaryDir>();
        diskFile = directory->filePath(QStringLiteral("output.raw"));
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(diskFile));
    }
    // Removes the temporary directory, together with the recorded file, once all tests are done.
    void TearDown() override { directory.reset(); }

private:
    std::unique_ptr<QTemporaryDir> directory;
};

// gtest takes ownership of the environment. Registering it from a namespace-scope initializer adds
// it before RUN_ALL_TESTS without any change to main.
[[maybe_unused]] ::testing::Environment* const diskFileEnvironment =
    ::testing::AddGlobalTestEnvironment(new DiskFileEnvironment);

std::shared_ptr<const QByteArray> Shared(QByteArray bytes) {
    return std::make_shared<const QByteArray>(std::move(bytes));
}

// Gives an empty array when the data file cannot be opened, which the tests catch with
// ASSERT_FALSE(image.isEmpty()).
QByteArray AdpcmTone() // 0.2 s of 880 Hz, stereo, 22,050 Hz, with a fact chunk
{
    QFile file(QStringLiteral(QUINTRA_TEST_DATA "/tone-msadpcm.wav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixed seed gives the same bytes on every run, so a failure on random bytes repeats. Each
// byte is the low 8 bits of a 32-bit draw.
QByteArray RandomBytes(int count) {
    std::mt19937 generator(7);
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}

// These masks match interleaved order: sample i belongs to channel i % channels, and bit 0 stands
// for the left channel.
constexpr unsigned kLeft = 0b01;
constexpr unsigned kRight = 0b10;
constexpr unsigned kBoth = 0b11;
// On 16-bit samples this gives a threshold of 655 (0.02 × 32767, truncated).
constexpr double kAudible = 0.02; // of full scale

// Signed 16-bit frames, as the device is opened with.
struct Recording {
    int rate = 0;
    int channels = 0;
    std::vector<qint16> samples;

    // From the first to the end of the last frame, in seconds, in which a
    // channel of channelMask goes beyond level (a fraction of full scale).
    std::optional<std::pair<double, double>> Span(double level,
                                                  unsigned channelMask = kBoth) const {
        // A sample counts only if its magnitude is above the threshold. std::abs works on the
        // sample promoted to int, so -32768 gives 32768.
        const int threshold = static_cast<int>(level * 32767);
        long first = -1, last = -1;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Skips samples whose channel is not in the mask. For example, with 2 channels and
            // kRight, every even index (left) is skipped.
            if (!((channelMask >> (i % channels)) & 1u)) continue;
            if (std::abs(samples[i]) <= threshold) continue;
            const long frame = static_cast<long>(i / channels);
            if (first < 0) first = frame;
            last = frame;
        }
        if (first < 0) return std::nullopt;
        // The end is last + 1 frames, so one loud frame spans 1/rate seconds. At 11025 Hz, frames
        // 0 to 2204 give (0, 0.2).
        return std::pair{static_cast<double>(first) / rate, static_cast<double>(last + 1) / rate};
    }

    // Gives 0 when no frame in the chosen channels is audible.
    double Length(double level, unsigned channelMask = kBoth) const {
        const auto span = Span(level, channelMask);
        return span ? span->second - span->first : 0.0;
    }

    // Here channel is a 0-based index, not a mask as in Span. The loop reads every channels-th
    // sample starting from it.
    int Peak(unsigned channel) const {
        int peak = 0;
        for (size_t i = channel; i < samples.size(); i += channels)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    }
};

// Reads the bytes as native-endian 16-bit samples. Integer division drops an odd trailing byte.
Recording FromBytes(const Uint8* bytes, size_t size, int rate, int channels) {
    Recording recording;
    recording.rate = rate;
    recording.channels = channels;
    recording.samples.resize(size / sizeof(qint16));
    std::memcpy(recording.samples.data(), bytes, recording.samples.size() * sizeof(qint16));
    return recording;
}

// What the disk driver writes from the moment this is made. The driver starts
// its file anew whenever the output opens the device again.
class Capture {
public:
    // Where this capture's bytes begin in the file, and how many device openings came before it.
    // Await compares the openings to detect a file that was started anew.
    Capture() : start(QFileInfo(diskFile).size()), openings(soundoutput_detail::DevicesOpened()) {}

    // Waits until the given time of output has reached the file and returns it.
    Recording Await(double seconds) const {
        // Waits for the output to take the sound first. Otherwise the device format or the file
        // could still belong to an earlier state.
        if (!soundoutput_detail::WaitUntilIdle(5s)) {
            ADD_FAILURE() << "the output did not take the sound";
            return {};
        }
        const auto format = soundoutput_detail::DeviceFormat();
        if (!format) {
            ADD_FAILURE() << "no device is open";
            return {};
        }
        EXPECT_EQ(format->format, AUDIO_S16SYS);
        // If the device was opened again since construction, the driver started its file anew, so
        // the recording starts at offset 0.
        const qint64 start = soundoutput_detail::DevicesOpened() == openings ? this->start : 0;
        // Whole frames times channels times 2 bytes. For example, 0.45 s on a 44,100 Hz stereo
        // device gives 19845 frames, which is 79380 bytes.
        const qint64 wanted = static_cast<qint64>(seconds * format->freq) * format->channels * 2;
        // The file grows as the device plays, so the wait allows the recorded time itself plus 5
        // s.
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds + 5);
        while (QFileInfo(diskFile).size() < start + wanted && Clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        QFile file(diskFile);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(start)) {
            ADD_FAILURE() << "cannot read " << diskFile.toStdString();
            return {};
        }
        // Reads at most the wanted bytes. A shorter read fails the next expectation but still
        // returns what is there.
        const QByteArray bytes = file.read(wanted);
        EXPECT_EQ(bytes.size(), wanted) << "the disk driver stopped writing";
        return FromBytes(reinterpret_cast<const Uint8*>(bytes.constData()),
                         static_cast<size_t>(bytes.size()), format->freq, format->channels);
    }

private:
    qint64 start;
    std::uint64_t openings;
};

// Time for the output to start a sound and for the disk driver's buffer to
// reach the file, on top of the sound itself.
constexpr double kSettle = 0.25;

class DiskOutput : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also skips the test body.
        if (!DriverIs("disk")) GTEST_SKIP() << "records through SDL_AUDIODRIVER=disk only";
    }
};

struct FormatCase {
    const char* name;
    // A plain function pointer, so the captureless lambdas in the instantiation convert to it.
    QByteArray (*image)();
    double seconds;
    unsigned heard; // the device channels that carry the sound
};

// Lets gtest show the case by name instead of dumping its bytes.
void PrintTo(const FormatCase& sound, std::ostream* out) {
    *out << sound.name;
}

class DiskOutputFormats : public DiskOutput, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DiskOutputFormats, PlaysTheWholeSoundOnItsChannels) {
    const FormatCase& sound = GetParam();
    const QByteArray image = sound.image();
    ASSERT_FALSE(image.isEmpty());

    Capture capture;
    PlayWaveImage(Shared(image));
    // Allows the settle time on top of the sound, so any trailing audio is inside the recording.
    const Recording heard = capture.Await(sound.seconds + kSettle);

    // A channel in heard must carry sound for the sound's own length, within 10 ms. Any other
    // channel must never reach kAudible.
    for (const unsigned channel : {kLeft, kRight}) {
        SCOPED_TRACE(channel == kLeft ? "left" : "right");
        if (sound.heard & channel) {
            EXPECT_NEAR(heard.Length(kAudible, channel), sound.seconds, 0.01);
        } else {
            EXPECT_FALSE(heard.Span(kAudible, channel));
        }
    }
}

// The last lambda names each instance after FormatCase::name. Mono sounds are expected on both
// device channels.
INSTANTIATE_TEST_SUITE_P(
    Recordings, DiskOutputFormats,
    ::testing::Values(
        FormatCase{"Pcm8Mono8000", [] { return Tone(8000, 8, 1, 0.25); }, 0.25, kBoth},
        FormatCase{"Pcm8Mono11025", [] { return Tone(11025, 8, 1, 0.3); }, 0.3, kBoth},
        FormatCase{"Pcm16StereoLeftOnly22050", [] { return Tone(22050, 16, 2, 0.2, 0.8, kLeft); },
                   0.2, kLeft},
        FormatCase{"MsAdpcmStereo22050", &AdpcmTone, 0.2, kBoth}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays first, then second after the given time; gives the time that really passed.
double PlayInTurn(std::shared_ptr<const QByteArray> first, std::chrono::milliseconds gap,
                  std::shared_ptr<const QByteArray> second) {
    // The clock is read after the sleep, so the returned time includes any oversleep rather than
    // just the requested gap.
    const auto begin = Clock::now();
    PlayWaveImage(std::move(first));
    std::this_thread::sleep_for(gap);
    const auto end = Clock::now();
    PlayWaveImage(std::move(second));
    return std::chrono::duration<double>(end - begin).count();
}

// How late the output may take up a sound on a busy machine.
constexpr double kSlack = 0.1;

TEST_F(DiskOutput, ANewSoundCutsOffTheOneStillPlaying) {
    // The first sound plays at 0.9 and the second at 0.3, so a 0.6 threshold catches only the
    // first.
    const auto loud = Shared(Tone(11025, 8, 1, 0.6, 0.9));
    const auto quiet = Shared(Tone(11025, 8, 1, 0.2, 0.3));
    // 0 ms replaces the first sound before it starts; 150 ms replaces it a quarter of the way
    // through its 0.6 s.
    for (const auto gap : {0ms, 150ms}) {
        SCOPED_TRACE(::testing::Message()
                     << "second sound " << gap.count() << " ms after the first");
        Capture capture;
        const double passed = PlayInTurn(loud, gap, quiet);
        const Recording heard = capture.Await(passed + 0.2 + kSettle);

        const auto all = heard.Span(kAudible);
        ASSERT_TRUE(all);
        const auto loudPart = heard.Span(0.6);
        // If no sample passed 0.6, the first sound never reached the file, so its end is taken as
        // the start of all sound.
        const double loudEnd = loudPart ? loudPart->second : all->first;
        // For example, if 0.15 s passed, the loud part must end within 0.25 s of the start, well
        // short of its 0.6 s.
        EXPECT_LT(loudEnd - all->first, passed + kSlack) << "the first sound was not cut off";
        // Whatever follows the loud part must be the quiet sound whole: 0.2 s within 15 ms.
        EXPECT_NEAR(all->second - loudEnd, 0.2, 0.015) << "the second sound did not play whole";
    }
}

TEST_F(DiskOutput, BytesThatAreNoSoundStopTheOnePlayingAndLeaveTheOutputWorking) {
    const auto tone = Shared(Tone(11025, 8, 1, 0.5));
    // Undecodable bytes, an empty array and a null pointer. After each one, the 0.5 s tone must
    // stop soon after the gap.
    const std::pair<const char*, std::shared_ptr<const QByteArray>> noSounds[] = {
        {"random bytes", Shared(RandomBytes(4000))},
        {"no bytes", Shared(QByteArray())},
        {"no image", nullptr},
    };
    for (const auto& [name, noSound] : noSounds) {
        SCOPED_TRACE(name);
        Capture capture;
        const double passed = PlayInTurn(tone, 100ms, noSound);
        EXPECT_LT(capture.Await(0.5 + kSettle).Length(kAudible), passed + kSlack);
    }

    // One more sound, after all three cases, checks that the output still plays.
    Capture capture;
    PlayWaveImage(Shared(Tone(11025, 8, 1, 0.15)));
    EXPECT_NEAR(capture.Await(0.15 + kSettle).Length(kAudible), 0.15, 0.01);
}

// Clears the component's data right after Play and destroys the component at the end of the block.
// The whole 0.25 s must still be heard.
TEST_F(DiskOutput, ASoundPlaysOnAfterItsComponentIsCleared) {
    Capture capture;
    {
        TWave wave;
        const QByteArray image = Tone(11025, 8, 1, 0.25);
        wave.WaveData()->SetData(static_cast<qint32>(image.size()), image.constData());
        wave.Play();
        wave.WaveData()->Clear();
    }
    EXPECT_NEAR(capture.Await(0.25 + kSettle).Length(kAudible), 0.25, 0.01);
}

TEST_F(DiskOutput, AnImageAtTheAddressOfOneGoneIsPlayedForItself) {
    // Both images live in the same place, one after the other.
    alignas(QByteArray) static unsigned char slot[sizeof(QByteArray)];
    // The deleter only runs the destructor, because the storage is static and was not obtained
    // from operator new.
    const auto inSlot = [](QByteArray bytes) {
        return std::shared_ptr<const QByteArray>(
            new (slot) const QByteArray(std::move(bytes)),
            [](const QByteArray* image) { image->~QByteArray(); });
    };

    auto first = inSlot(Tone(11025, 16, 2, 0.05, 0.8, kLeft));
    const QByteArray* const address = first.get();
    PlayWaveImage(first);
    // Waits until the output has taken the first image before the test gives up its reference.
    ASSERT_TRUE(soundoutput_detail::WaitUntilIdle(5s));
    first.reset();
    // Lets the 0.05 s tone finish and reach the file before the capture starts counting.
    std::this_thread::sleep_for(std::chrono::duration<double>(0.05 + kSettle));

    Capture capture;
    const auto second = inSlot(Tone(11025, 16, 2, 0.2, 0.8, kRight));
    // The test means nothing unless the two images really share an address.
    ASSERT_EQ(second.get(), address);
    PlayWaveImage(second);
    const Recording heard = capture.Await(0.2 + kSettle);
    EXPECT_NEAR(heard.Length(kAudible, kRight), 0.2, 0.01);
    EXPECT_FALSE(heard.Span(kAudible, kLeft));
}

TEST_F(DiskOutput, WhatFailsWhileDecodingCostsThatSoundAlone) {
    const auto tone = Shared(Tone(11025, 8, 1, 0.2));
    // The decoders throw std::bad_alloc and, as an exception of no standard type, an int. Each
    // must cost only its own sound.
    const std::pair<const char*, soundoutput_detail::Decoder> failures[] = {
        {"out of memory",
         [](const QByteArray&, const SDL_AudioSpec&) -> std::vector<Uint8> {
             throw std::bad_alloc();
         }},
        {"anything else",
         [](const QByteArray&, const SDL_AudioSpec&) -> std::vector<Uint8> { throw 42; }},
    };
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        soundoutput_detail::SetDecoder(failure);
        PlayWaveImage(Shared(Tone(11025, 8, 1, 0.2))); // a new image: decoded anew
        EXPECT_TRUE(soundoutput_detail::WaitUntilIdle(5s));
        // An empty decoder is set before the next sound, which must then play its full 0.2 s.
        soundoutput_detail::SetDecoder({});

        Capture capture;
        PlayWaveImage(tone);
        EXPECT_NEAR(capture.Await(0.2 + kSettle).Length(kAudible), 0.2, 0.01);
    }
}

// The names of the threads SDL has running in this process.
QStringList SdlThreads() {
    // Linux only: lists the threads under /proc/self/task and reads each one's comm name. Threads
    // that exit before their comm can be opened are skipped.
    QStringList names;
    for (const QFileInfo& task :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly)) continue;
        const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        if (name.startsWith(QStringLiteral("SDL"))) names << name;
    }
    return names;
}

// Waits, as long as the output may keep its device after a sound, until it
// has closed it.
bool DeviceClosesAfterSilence(double soundSeconds) {
    // The deadline is the sound's length, plus the output's close delay, plus a second of margin.
    // The loop polls every 20 ms.
    const auto deadline = Clock::now() + std::chrono::duration<double>(soundSeconds) +
                          soundoutput_detail::CloseAfterSilence() + 1s;
    while (soundoutput_detail::DeviceFormat() && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    return !soundoutput_detail::DeviceFormat();
}

TEST_F(DiskOutput, ClosesTheDeviceAfterASilenceAndOpensItForTheNextSound) {
    // Two rounds, so the second sound finds the device closed and needs it opened again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Capture capture;
        const auto asked = Clock::now();
        PlayWaveImage(Shared(Tone(11025, 8, 1, 0.2)));
        EXPECT_NEAR(capture.Await(0.2 + kSettle).Length(kAudible), 0.2, 0.01);
        // Even when the device has to be opened again, the sound must reach it within 100 ms of
        // the request.
        EXPECT_LT(soundoutput_detail::LastSoundReachedDevice() - asked, 100ms)
            << "opening the device again held the sound back";

        ASSERT_TRUE(DeviceClosesAfterSilence(0.2)) << "the device stays open at rest";
        EXPECT_EQ(SdlThreads(), QStringList()) << "SDL's threads go with the device";
    }
}

// Decoding, without a device: the formats the game's recordings come in.

SDL_AudioSpec DeviceSpec(int rate) {
    // Zero-initialized, so the fields not set stay zero. The spec is stereo signed 16-bit in
    // native order, which is what FromBytes reads.
    SDL_AudioSpec spec{};
    spec.freq = rate;
    spec.format = AUDIO_S16SYS;
    spec.channels = 2;
    return spec;
}

struct DecodeCase {
    const char* name;
    QByteArray (*image)();
    int deviceRate;
    double seconds;
    unsigned heard;
    // The peak expected on the heard channels.
    double amplitude; // of full scale
};

void PrintTo(const DecodeCase& sound, std::ostream* out) {
    *out << sound.name;
}

class WaveDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WaveDecode, GivesEveryFrameInTheDeviceFormat) {
    const DecodeCase& sound = GetParam();
    const QByteArray image = sound.image();
    ASSERT_FALSE(image.isEmpty());

    const std::vector<Uint8> decoded = DecodeWaveImage(image, DeviceSpec(sound.deviceRate));
    const Recording heard = FromBytes(decoded.data(), decoded.size(), sound.deviceRate, 2);

    // Frames are samples / 2 and may be off by 2. For example, 0.25 s on a 44,100 Hz device
    // expects 11025 frames.
    EXPECT_NEAR(static_cast<double>(heard.samples.size() / 2), sound.seconds * sound.deviceRate, 2);
    for (const unsigned channel : {0u, 1u}) {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        // channel is an index here, so the mask is shifted to test its bit.
        if ((sound.heard >> channel) & 1u) {
            // The 0.08 tolerance allows for the rounding of 8-bit samples and for resampling.
            EXPECT_NEAR(heard.Peak(channel) / 32767.0, sound.amplitude, 0.08);
        } else {
            EXPECT_LT(heard.Peak(channel) / 32767.0, kAudible);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, WaveDecode,
    ::testing::Values(
        DecodeCase{"Pcm8Mono8000", [] { return Tone(8000, 8, 1, 0.25); }, 44100, 0.25, kBoth, 0.8},
        DecodeCase{"Pcm8Mono11025", [] { return Tone(11025, 8, 1, 0.25); }, 44100, 0.25, kBoth,
                   0.8},
        DecodeCase{"Pcm8StereoRightOnly11025", [] { return Tone(11025, 8, 2, 0.25, 0.8, kRight); },
                   44100, 0.25, kRight, 0.8},
        DecodeCase{"Pcm16Mono22050", [] { return Tone(22050, 16, 1, 0.25, 0.5); }, 44100, 0.25,
                   kBoth, 0.5},
        DecodeCase{"Pcm16StereoLeftOnly22050", [] { return Tone(22050, 16, 2, 0.25, 0.8, kLeft); },
                   44100, 0.25, kLeft, 0.8},
        DecodeCase{"Pcm8Mono11025To48000", [] { return Tone(11025, 8, 1, 0.25); }, 48000, 0.25,
                   kBoth, 0.8},
        // The last ADPCM block is padded beyond the 0.2 s the fact chunk counts.
        DecodeCase{"MsAdpcmStereo22050", &AdpcmTone, 44100, 0.2, kBoth, 0.63}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes a little-endian value into a copy of the image. In WaveImage's 44-byte header, offset 20
// holds the format tag, 22 the channel count and 40 the data size.
QByteArray Patched(QByteArray image, int offset, quint16 value) {
    qToLittleEndian(value, image.data() + offset);
    return image;
}

QByteArray Patched32(QByteArray image, int offset, quint32 value) {
    qToLittleEndian(value, image.data() + offset);
    return image;
}

struct NoSoundCase {
    const char* name;
    QByteArray (*image)();
};

void PrintTo(const NoSoundCase& bytes, std::ostream* out) {
    *out << bytes.name;
}

class WaveDecodeRejects : public ::testing::TestWithParam<NoSoundCase> {};

TEST_P(WaveDecodeRejects, WhatIsNoSound) {
    // Every case must decode to no bytes at all.
    EXPECT_TRUE(DecodeWaveImage(GetParam().image(), DeviceSpec(44100)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Garbage, WaveDecodeRejects,
    ::testing::Values(
        NoSoundCase{"Empty", [] { return QByteArray(); }},
        NoSoundCase{"RandomBytes", [] { return RandomBytes(4000); }},
        NoSoundCase{"HeaderOnly", [] { return QByteArray("RIFF\4\0\0\0WAVE", 12); }},
        NoSoundCase{"CutInTheFormatChunk", [] { return Tone(11025, 8, 1, 0.1).left(30); }},
        NoSoundCase{"UnknownEncoding", [] { return Patched(Tone(11025, 8, 1, 0.1), 20, 0x55); }},
        NoSoundCase{"NoChannels", [] { return Patched(Tone(11025, 8, 1, 0.1), 22, 0); }},
        NoSoundCase{"NoSamples", [] { return WaveImage(11025, 8, 1, {}); }},
        // Headers made to exhaust memory: a rate so low that converting the
        // samples would take the whole of it.
        NoSoundCase{"LongerThanTheLongestSound",
                    [] { return WaveImage(1, 8, 1, QByteArray(kLongestSoundSeconds + 1, 'x')); }},
        NoSoundCase{"ConvertsToGigabytes",
                    [] { return WaveImage(1, 8, 1, QByteArray(12000, 'x')); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveDecodeLimits, TakesASoundAsLongAsTheLongestAndADataChunkCutShort) {
    // Exactly the longest sound at 1 Hz, converted to 8000 Hz: 4 bytes per stereo 16-bit frame,
    // and seconds × 8000 frames.
    const std::vector<Uint8> longest = DecodeWaveImage(
        WaveImage(1, 8, 1, QByteArray(kLongestSoundSeconds, 'x')), DeviceSpec(8000));
    EXPECT_EQ(longest.size() / 4, static_cast<size_t>(kLongestSoundSeconds) * 8000);

    // A data chunk that claims 4 GiB in an image of a few bytes plays the
    // bytes that are there, like a recording cut short.
    const QByteArray tone = Tone(11025, 8, 1, 0.1);
    // Sets the data size at offset 40 to all ones, then keeps the 44-byte header and 551 sample
    // bytes. At an unchanged rate, that gives 551 frames.
    const QByteArray cut = Patched32(tone, 40, 0xffffffffu).left(44 + 551);
    const std::vector<Uint8> decoded = DecodeWaveImage(cut, DeviceSpec(11025));
    EXPECT_EQ(decoded.size() / 4, 551u);
}

// Whatever the machine has for a sound device, or has not.

// What is written to standard error meanwhile.
class StderrCapture {
public:
    // Flushes first, so text buffered earlier does not land in the capture, then points descriptor
    // 2 at the temporary file. If the file cannot be opened, saved stays -1 and nothing is
    // redirected.
    StderrCapture() {
        if (!file.open()) return;
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(file.handle(), STDERR_FILENO);
    }
    // Flushes what was written meanwhile into the file before putting the saved descriptor back.
    ~StderrCapture() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Flushes stdio's buffer and reads the file through a new handle by name, so the redirected
    // descriptor is left as it is.
    QByteArray Text() {
        std::fflush(stderr);
        QFile written(file.fileName());
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("(unreadable)");
    }

private:
    QTemporaryFile file;
    int saved = -1;
};

// Checks only the drivers SDL was built with. An unknown name, or an empty one, matches none.
bool SdlHasDriver(const QByteArray& name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (name == SDL_GetAudioDriver(i)) return true;
    return false;
}

TEST(AnyDriver, PlayingReturnsAtOnceAndSaysNothing) {
    // Amplitude 0 writes the 8-bit midpoint, so nothing is heard on a real device.
    const auto sound = Shared(Tone(11025, 8, 1, 0.05, 0.0)); // inaudible on a real device
    const auto noSound = Shared(RandomBytes(100));
    Clock::duration longest{};
    QByteArray printed;
    {
        StderrCapture stderrCapture;
        // 90 calls, cycling through a sound, undecodable bytes and null. The longest single call
        // must stay under 20 ms. A 1 ms sleep every tenth call lets some of them overlap playback.
        for (int i = 0; i < 90; ++i) {
            const auto begin = Clock::now();
            PlayWaveImage(i % 3 == 0 ? sound : i % 3 == 1 ? noSound : nullptr);
            longest = std::max(longest, Clock::now() - begin);
            if (i % 10 == 0) std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(soundoutput_detail::WaitUntilIdle(10s)) << "the output hangs";
        printed = stderrCapture.Text();
    }
    EXPECT_LT(longest, 20ms);
    EXPECT_EQ(printed.toStdString(), "");

    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    // The dummy and disk drivers must open a device. A driver SDL lacks must open none. A real
    // device may or may not open, so it is not checked.
    if (driver == "dummy" || driver == "disk") {
        EXPECT_TRUE(soundoutput_detail::DeviceFormat()) << "the " << driver.data() << " driver";
    } else if (!SdlHasDriver(driver)) {
        EXPECT_FALSE(soundoutput_detail::DeviceFormat()) << "no driver " << driver.data();
    }

    // At rest nothing of SDL keeps running: no device thread waking for every
    // buffer, no thread looking for new devices, whether a device opened or not.
    EXPECT_TRUE(DeviceClosesAfterSilence(0.05));
    EXPECT_EQ(SdlThreads(), QStringList());
}

} // namespace
