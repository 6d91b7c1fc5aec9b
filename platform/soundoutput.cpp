#include "platform/soundoutput.h"

#include "platform/logging.h"
#include "platform/sdlaudio.h"
#include "platform/soundoutput_p.h"
#include "platform/wavedecode.h"
#include "quintraversion.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

// PlayWaveImage only leaves the image for a worker thread and returns. The
// worker owns everything that touches SDL: it loads the library, initialises
// the audio subsystem and opens the device when a sound is asked for, so
// start-up never pays for it, and a machine without sound, where opening fails
// only after a tenth of a second or more, never stalls the window. It decodes
// each image once into the device's format and keeps the result for as long as
// the image lives, so playing a sound again costs a lookup and a pointer swap
// under the device lock. Only the decoded copy is played: the image itself may
// go away the moment the worker has read it.
//
// An open device has a thread of its own that wakes for every buffer, and the
// audio subsystem one that looks for new devices: a game at rest is to cost
// nothing, so both go after a short silence and come back with the next sound.

namespace {

using Clock = std::chrono::steady_clock;
using Samples = std::vector<Uint8>;

// A device that could not be opened (busy, or unplugged) is tried again on a
// later sound, but not so often that a machine without one keeps trying.
constexpr auto kRetryOpenAfter = std::chrono::seconds(10);
// Long enough that a turn's sounds (roll, clicks, entry) share one opening.
constexpr auto kCloseAfterSilence = std::chrono::milliseconds(2000);
// More sounds than the game has, so that none of them is decoded twice.
constexpr size_t kDecodedKept = 16;

#if defined(__linux__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA reports every failed open on stderr, eight lines at
// a time; a game on a machine without sound is to stay as quiet as one with it.
void SilenceAlsa(const SdlAudioApi& sdl) {
#if defined(__linux__)
    const char* driver = sdl.GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "alsa") != 0) return;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD); // SDL's copy, if loaded
    if (!alsa) return;
    using SetHandler = int (*)(decltype(&IgnoreAlsaError));
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaError);
    dlclose(alsa);
#else
    (void)sdl;
#endif
}

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

class SoundOutput {
public:
    static SoundOutput& Instance();

    void Play(std::shared_ptr<const QByteArray> image) noexcept;
    void Shutdown();

    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    std::optional<SDL_AudioSpec> DeviceFormat();
    Clock::time_point LastSoundReachedDevice() const {
        return Clock::time_point(Clock::duration(reachedDeviceAt.load(std::memory_order_acquire)));
    }
    std::uint64_t ImagesHandedOver() const { return handedOver.load(std::memory_order_acquire); }
    std::uint64_t DevicesOpened() const { return opened.load(std::memory_order_acquire); }
    void SetDecoder(soundoutput_detail::Decoder replacement);

private:
    SoundOutput() = default;

    void Run() noexcept;
    void Serve(std::unique_lock<std::mutex>& lock);
    void Start(const std::shared_ptr<const QByteArray>& image);
    bool EnsureDevice();
    void CloseDevice();
    void QuitAudio();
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
    soundoutput_detail::Decoder decoder;

    // The worker's own.
    const SdlAudioApi* sdl = nullptr;
    bool audioReady = false;
    bool audioFailed = false;
    std::optional<Clock::time_point> openFailedAt;
    std::optional<Clock::time_point> closeAt; // while a device is open
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec format{};
    std::optional<SDL_AudioSpec> decodedFor;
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
    std::atomic<std::uint64_t> handedOver{0};
    std::atomic<std::uint64_t> opened{0};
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

void SoundOutput::Play(std::shared_ptr<const QByteArray> image) noexcept {
    std::shared_ptr<const QByteArray> superseded; // released outside the lock
    try {
        std::lock_guard lock(mutex);
        if (stopping) return;
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
        superseded = std::exchange(request, std::move(image));
        hasRequest = true;
        handedOver.fetch_add(1, std::memory_order_acq_rel);
    } catch (const std::exception& error) {
        qCWarning(lcSound) << "no thread to play on, the sound stays silent:" << error.what();
        return;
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

void SoundOutput::SetDecoder(soundoutput_detail::Decoder replacement) {
    std::lock_guard lock(mutex);
    decoder = std::move(replacement);
}

void SoundOutput::Run() noexcept {
    std::unique_lock lock(mutex);
    Serve(lock);
    lock.unlock();

    CloseDevice();
    decoded.clear();
    QuitAudio();
    idle.notify_all();
}

void SoundOutput::Serve(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        const auto woken = [this] { return stopping || hasRequest; };
        if (closeAt) {
            if (!wake.wait_until(lock, *closeAt, woken)) {
                lock.unlock();
                CloseDevice();
                QuitAudio();
                lock.lock();
                continue;
            }
        } else {
            wake.wait(lock, woken);
        }
        if (stopping) return;
        std::shared_ptr<const QByteArray> image = std::exchange(request, nullptr);
        hasRequest = false;
        busy = true;
        lock.unlock();
        // Whatever fails here (memory above all) costs this sound, not the program.
        try {
            Start(image);
        } catch (const std::exception& error) {
            qCWarning(lcSound) << "a sound could not start:" << error.what();
        } catch (...) {
            qCWarning(lcSound) << "a sound could not start";
        }
        image.reset();
        lock.lock();
        busy = false;
        if (!hasRequest) idle.notify_all();
    }
}

void SoundOutput::Start(const std::shared_ptr<const QByteArray>& image) {
    if (!EnsureDevice()) return;
    // Bytes that are no sound stop the one playing all the same.
    std::shared_ptr<const Samples> samples;
    try {
        samples = image ? Decoded(image) : nullptr;
    } catch (...) {
        qCWarning(lcSound) << "a sound could not be decoded";
        samples.reset();
    }
    if (samples && samples->empty()) samples.reset();
    sdl->LockAudioDevice(device);
    playing = samples.get();
    position = 0;
    sdl->UnlockAudioDevice(device);
    const std::size_t frameBytes =
        std::max<std::size_t>(1, SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels);
    const auto lasts = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
        samples ? static_cast<double>(samples->size() / frameBytes) / format.freq : 0.0));
    closeAt = Clock::now() + lasts + kCloseAfterSilence;
    current = std::move(samples);
}

bool SoundOutput::EnsureDevice() {
    if (device != 0) {
        if (sdl->GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED) return true;
        CloseDevice(); // lost, e.g. unplugged: open the default one anew
    }
    if (audioFailed) return false;
    if (openFailedAt && Clock::now() - *openFailedAt < kRetryOpenAfter) return false;

    if (!sdl && !(sdl = SdlAudio())) {
        qCWarning(lcSound) << "no audio library: the program stays silent";
        audioFailed = true; // no audio library: this will not change while we run
        return false;
    }
    if (!audioReady) {
        // SDL would otherwise take over SIGINT and SIGTERM, and they would no
        // longer end the program. SDL_Quit forgets hints: set them every time.
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, QUINTRA_NAME);
        sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
        if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
            qCWarning(lcSound) << "no audio driver: the program stays silent";
            audioFailed = true; // no driver at all: this will not change while we run
            QuitAudio();
            return false;
        }
        audioReady = true;
        SilenceAlsa(*sdl);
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
        sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        qCWarning(lcSound) << "no sound device to be opened, trying again later";
        openFailedAt = Clock::now();
        QuitAudio(); // no polling for devices until the next try
        return false;
    }
    openFailedAt.reset();
    opened.fetch_add(1, std::memory_order_acq_rel);

    format = obtained;
    silence = obtained.silence; // the callback does not run before the unpause below
    if (!decodedFor || !SameFormat(*decodedFor, obtained)) decoded.clear();
    decodedFor = obtained;
    {
        std::lock_guard lock(mutex);
        openFormat = obtained;
    }
    sdl->PauseAudioDevice(device, 0);
    return true;
}

void SoundOutput::CloseDevice() {
    closeAt.reset();
    if (device == 0) return;
    sdl->CloseAudioDevice(device); // waits for the audio thread to end
    device = 0;
    playing = nullptr;
    position = 0;
    current.reset();
    std::lock_guard lock(mutex);
    openFormat.reset();
}

void SoundOutput::QuitAudio() {
    if (!sdl) return;
    if (audioReady) sdl->QuitSubSystem(SDL_INIT_AUDIO);
    audioReady = false;
    if (sdl->WasInit(SDL_INIT_EVERYTHING) == 0) sdl->Quit(); // also frees the hints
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
    soundoutput_detail::Decoder decode;
    {
        std::lock_guard lock(mutex);
        decode = decoder;
    }
    auto samples = std::make_shared<const Samples>(decode ? decode(*image, format)
                                                          : DecodeWaveImage(*image, format));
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

std::uint64_t ImagesHandedOver() {
    return SoundOutput::Instance().ImagesHandedOver();
}

std::uint64_t DevicesOpened() {
    return SoundOutput::Instance().DevicesOpened();
}

std::chrono::milliseconds CloseAfterSilence() {
    return kCloseAfterSilence;
}

void SetDecoder(Decoder decoder) {
    SoundOutput::Instance().SetDecoder(std::move(decoder));
}

} // namespace soundoutput_detail
