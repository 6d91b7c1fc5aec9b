#include "platform/soundoutput.h"

#include "platform/soundoutput_p.h"
#include "platform/wavedecode.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

// PlayWaveImage only leaves the image for a worker thread and returns. The
// worker owns everything that touches SDL: it initialises the audio subsystem
// and opens the device when the first sound is asked for, so start-up never
// pays for it, and a machine without sound, where opening fails only after a
// tenth of a second or more, never stalls the window. It decodes each image
// once into the device's format and keeps the result for as long as the image
// lives, so playing a sound again costs a lookup and a pointer swap under the
// device lock. Only the decoded copy is played: the image itself may go away
// the moment the worker has read it.

namespace {

using Clock = std::chrono::steady_clock;
using Samples = std::vector<Uint8>;

// A device that could not be opened (busy, or unplugged) is tried again on a
// later sound, but not so often that a machine without one keeps trying.
constexpr auto kRetryOpenAfter = std::chrono::seconds(10);
// More sounds than the game has, so that none of them is decoded twice.
constexpr size_t kDecodedKept = 16;

#if defined(__linux__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA reports every failed open on stderr, eight lines at
// a time; a game on a machine without sound is to stay as quiet as one with it.
void SilenceAlsa() {
#if defined(__linux__)
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "alsa") != 0) return;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD); // SDL's copy, if loaded
    if (!alsa) return;
    using SetHandler = int (*)(decltype(&IgnoreAlsaError));
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaError);
    dlclose(alsa);
#endif
}

class SoundOutput {
public:
    static SoundOutput& Instance();

    void Play(std::shared_ptr<const QByteArray> image);
    void Shutdown();

    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    std::optional<SDL_AudioSpec> DeviceFormat();
    Clock::time_point LastSoundReachedDevice() const {
        return Clock::time_point(Clock::duration(reachedDeviceAt.load(std::memory_order_acquire)));
    }

private:
    SoundOutput() = default;

    void Run();
    void Start(const std::shared_ptr<const QByteArray>& image);
    bool EnsureDevice();
    void CloseDevice();
    std::shared_ptr<const Samples> Decoded(const std::shared_ptr<const QByteArray>& image);
    static void SDLCALL Mix(void* userdata, Uint8* stream, int length);

    // Shared between the callers and the worker, under mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::shared_ptr<const QByteArray> request;
    bool hasRequest = false;
    bool busy = false;
    bool stopping = false;
    std::thread worker;
    std::optional<SDL_AudioSpec> openFormat;

    // The worker's own.
    bool audioReady = false;
    bool audioFailed = false;
    bool openTried = false;
    Clock::time_point lastOpenTry;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec format{};
    struct Decoding {
        std::weak_ptr<const QByteArray> image;
        std::shared_ptr<const Samples> samples;
    };
    std::vector<Decoding> decoded;          // least recently played first
    std::shared_ptr<const Samples> current; // keeps what the callback plays alive

    // The audio thread's, under the device lock.
    const Samples* playing = nullptr;
    size_t position = 0;
    Uint8 silence = 0;
    std::atomic<Clock::rep> reachedDeviceAt{0};
};

SoundOutput& SoundOutput::Instance() {
    // Never deleted: a sound asked for by some static object's destructor after
    // the exit handler has run finds the output shut down, not destroyed.
    static SoundOutput* const instance = [] {
        auto* output = new SoundOutput;
        std::atexit([] { Instance().Shutdown(); });
        return output;
    }();
    return *instance;
}

void SoundOutput::Play(std::shared_ptr<const QByteArray> image) {
    std::shared_ptr<const QByteArray> superseded; // released outside the lock
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        if (!worker.joinable()) {
            try {
                worker = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                return;
            }
        }
        superseded = std::exchange(request, std::move(image));
        hasRequest = true;
    }
    wake.notify_one();
}

void SoundOutput::Shutdown() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // Play no longer touches the thread once stopping is set.
    if (worker.joinable()) worker.join();
}

bool SoundOutput::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, timeout, [this] { return stopping || (!hasRequest && !busy); });
}

std::optional<SDL_AudioSpec> SoundOutput::DeviceFormat() {
    std::lock_guard lock(mutex);
    return openFormat;
}

void SoundOutput::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || hasRequest; });
        if (stopping) break;
        std::shared_ptr<const QByteArray> image = std::exchange(request, nullptr);
        hasRequest = false;
        busy = true;
        lock.unlock();
        Start(image);
        image.reset();
        lock.lock();
        busy = false;
        if (!hasRequest) idle.notify_all();
    }
    lock.unlock();

    CloseDevice();
    decoded.clear();
    if (audioReady) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    idle.notify_all();
}

void SoundOutput::Start(const std::shared_ptr<const QByteArray>& image) {
    if (!EnsureDevice()) return;
    // Bytes that are no sound stop the one playing all the same.
    std::shared_ptr<const Samples> samples = image ? Decoded(image) : nullptr;
    if (samples && samples->empty()) samples.reset();
    SDL_LockAudioDevice(device);
    playing = samples.get();
    position = 0;
    SDL_UnlockAudioDevice(device);
    current = std::move(samples);
}

bool SoundOutput::EnsureDevice() {
    if (device != 0) {
        if (SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED) return true;
        CloseDevice(); // lost, e.g. unplugged: open the default one anew
    }
    if (audioFailed) return false;
    const Clock::time_point now = Clock::now();
    if (openTried && now - lastOpenTry < kRetryOpenAfter) return false;
    openTried = true;
    lastOpenTry = now;

    if (!audioReady) {
        // SDL would otherwise take over SIGINT and SIGTERM, and they would no
        // longer end the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quintra");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audioFailed = true; // no driver at all: this will not change while we run
            return false;
        }
        audioReady = true;
        SilenceAlsa();
    }

    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512; // about 12 ms: a click follows the mouse without a noticeable lag
    wanted.callback = &SoundOutput::Mix;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) return false;

    format = obtained;
    silence = obtained.silence; // the callback does not run before the unpause below
    decoded.clear();            // decoded for another format, if the device changed
    {
        std::lock_guard lock(mutex);
        openFormat = obtained;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SoundOutput::CloseDevice() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device); // waits for the audio thread to end
    device = 0;
    playing = nullptr;
    position = 0;
    current.reset();
    std::lock_guard lock(mutex);
    openFormat.reset();
}

std::shared_ptr<const Samples>
SoundOutput::Decoded(const std::shared_ptr<const QByteArray>& image) {
    std::erase_if(decoded, [](const Decoding& entry) { return entry.image.expired(); });
    // A live image at the same address is the same image: another one can only
    // take that address once this one is gone, and then its entry is gone too.
    const auto found = std::find_if(decoded.begin(), decoded.end(), [&](const Decoding& entry) {
        return entry.image.lock().get() == image.get();
    });
    if (found != decoded.end()) {
        std::rotate(found, found + 1, decoded.end());
        return decoded.back().samples;
    }
    auto samples = std::make_shared<const Samples>(DecodeWaveImage(*image, format));
    if (decoded.size() >= kDecodedKept) decoded.erase(decoded.begin());
    decoded.push_back({image, samples});
    return samples;
}

void SDLCALL SoundOutput::Mix(void* userdata, Uint8* stream, int length) {
    auto& self = *static_cast<SoundOutput*>(userdata);
    size_t filled = 0;
    if (self.playing && self.position < self.playing->size()) {
        if (self.position == 0)
            self.reachedDeviceAt.store(Clock::now().time_since_epoch().count(),
                                       std::memory_order_release);
        filled = std::min(static_cast<size_t>(length), self.playing->size() - self.position);
        std::memcpy(stream, self.playing->data() + self.position, filled);
        self.position += filled;
    }
    std::memset(stream + filled, self.silence, static_cast<size_t>(length) - filled);
}

} // namespace

void PlayWaveImage(std::shared_ptr<const QByteArray> image) {
    SoundOutput::Instance().Play(std::move(image));
}

namespace soundoutput_detail {

bool WaitUntilIdle(std::chrono::milliseconds timeout) {
    return SoundOutput::Instance().WaitUntilIdle(timeout);
}

std::optional<SDL_AudioSpec> DeviceFormat() {
    return SoundOutput::Instance().DeviceFormat();
}

std::chrono::steady_clock::time_point LastSoundReachedDevice() {
    return SoundOutput::Instance().LastSoundReachedDevice();
}

} // namespace soundoutput_detail
