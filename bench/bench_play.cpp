// How long PlayWaveImage keeps the caller, and how long until the first
// samples of a sound reach the device. Runs through SDL's disk driver (into a
// temporary file) unless SDL_AUDIODRIVER names another.

#include "components/UWave.h"
#include "platform/soundoutput.h"
#include "platform/soundoutput_p.h"
#include "tests/platform/wavefixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// The dice roll, the sound played most: 27 KB of 8-bit mono at 11,025 Hz.
std::shared_ptr<const QByteArray> RollSound() {
    QFile file(QStringLiteral(QUINTRA_SOURCE_DIR "/assets/sounds/Wuerfeln2.wav"));
    if (file.open(QIODevice::ReadOnly)) {
        std::printf("sound: %s (%lld bytes)\n", qPrintable(file.fileName()),
                    static_cast<long long>(file.size()));
        return std::make_shared<const QByteArray>(file.readAll());
    }
    auto image = std::make_shared<const QByteArray>(Tone(11025, 8, 1, 27000.0 / 11025));
    std::printf("sound: generated, %lld bytes\n", static_cast<long long>(image->size()));
    return image;
}

std::shared_ptr<const QByteArray> sound;

void BM_PlayWaveImage(benchmark::State& state) {
    for (auto _ : state)
        PlayWaveImage(sound);
    soundoutput_detail::WaitUntilIdle(5s);
}
BENCHMARK(BM_PlayWaveImage)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_TWavePlay(benchmark::State& state) {
    TWave wave;
    wave.WaveData()->SetData(static_cast<qint32>(sound->size()), sound->constData());
    for (auto _ : state)
        wave.Play();
    soundoutput_detail::WaitUntilIdle(5s);
}
BENCHMARK(BM_TWavePlay)->Repetitions(9)->ReportAggregatesOnly(true);

struct Timing {
    double call;     // ms in PlayWaveImage
    double toDevice; // ms from the call to the first samples at the device
};

// Plays a sound and waits for its first samples to reach the device.
Timing PlayOnce(std::shared_ptr<const QByteArray> image) {
    const auto begin = Clock::now();
    PlayWaveImage(std::move(image));
    const auto returned = Clock::now();
    const auto deadline = begin + 3s;
    while (soundoutput_detail::LastSoundReachedDevice() < begin && Clock::now() < deadline)
        std::this_thread::sleep_for(50us);
    const auto reached = soundoutput_detail::LastSoundReachedDevice();
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    return {ms(returned - begin), reached < begin ? -1.0 : ms(reached - begin)};
}

void Report(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty() || values.front() < 0) {
        std::printf("%-44s no samples reached the device\n", what);
        return;
    }
    const auto at = [&](double q) { return values[static_cast<size_t>(q * (values.size() - 1))]; };
    std::printf("%-44s median %8.3f ms   p90 %8.3f ms   max %8.3f ms   (n=%zu)\n", what, at(0.5),
                at(0.9), values.back(), values.size());
}

void MeasureLatency() {
    const Timing first = PlayOnce(sound);
    std::printf("\nfirst sound, opening the device: call %.3f ms, to the device %.3f ms\n",
                first.call, first.toDevice);
    std::this_thread::sleep_for(100ms);

    constexpr int kRounds = 40;
    std::vector<double> calls, decoded, fresh;
    for (int i = 0; i < kRounds; ++i) {
        const Timing timing = PlayOnce(sound);
        calls.push_back(timing.call);
        decoded.push_back(timing.toDevice);
        std::this_thread::sleep_for(30ms);
    }
    for (int i = 0; i < kRounds; ++i) {
        // A new image each time: decoded and converted before it can play.
        fresh.push_back(PlayOnce(std::make_shared<const QByteArray>(*sound)).toDevice);
        std::this_thread::sleep_for(30ms);
    }
    // After a rest the output has closed its device and must open it again.
    std::vector<double> reopened;
    for (int i = 0; i < 5; ++i) {
        const auto deadline = Clock::now() + soundoutput_detail::CloseAfterSilence() + 5s;
        while (soundoutput_detail::DeviceFormat() && Clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        if (soundoutput_detail::DeviceFormat()) break; // still open: nothing to measure
        reopened.push_back(PlayOnce(sound).toDevice);
    }
    Report("PlayWaveImage call", calls);
    Report("Play -> first samples at the device", decoded);
    Report("same, for an image not seen before", fresh);
    Report("same, after a rest closed the device", reopened);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir directory;
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(directory.filePath("output.raw")));
    }
    std::printf("driver: %s\n", qgetenv("SDL_AUDIODRIVER").constData());
    QCoreApplication application(argc, argv);
    sound = RollSound();

    MeasureLatency();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sound.reset();
    return 0;
}
