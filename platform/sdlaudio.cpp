/*
 * Loads SDL's audio functions from the shared library on first demand and records that the library
 * was mapped. SdlAudio runs Load a single time; Load opens the library, fills a static table
 * symbol by symbol and sets the loaded flag once the library is open. SdlAudioLoaded only reads
 * that flag.
 */
#include "platform/sdlaudio.h"

#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<bool> loaded{false};

// Casts dlsym's result to the field's own function-pointer type; false when the symbol is absent.
template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const SdlAudioApi* Load() {
    // The library stays loaded for the rest of the run: SDL's own threads may
    // still be winding down when the last device closes.
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static SdlAudioApi api;
    // The && chain stops at the first missing symbol, leaving later fields unset, so such a table
    // is never handed out.
    const bool complete =
        Resolve(library, "SDL_SetHint", api.SetHint) &&
        Resolve(library, "SDL_InitSubSystem", api.InitSubSystem) &&
        Resolve(library, "SDL_QuitSubSystem", api.QuitSubSystem) &&
        Resolve(library, "SDL_WasInit", api.WasInit) && Resolve(library, "SDL_Quit", api.Quit) &&
        Resolve(library, "SDL_GetCurrentAudioDriver", api.GetCurrentAudioDriver) &&
        Resolve(library, "SDL_OpenAudioDevice", api.OpenAudioDevice) &&
        Resolve(library, "SDL_CloseAudioDevice", api.CloseAudioDevice) &&
        Resolve(library, "SDL_PauseAudioDevice", api.PauseAudioDevice) &&
        Resolve(library, "SDL_GetAudioDeviceStatus", api.GetAudioDeviceStatus) &&
        Resolve(library, "SDL_LockAudioDevice", api.LockAudioDevice) &&
        Resolve(library, "SDL_UnlockAudioDevice", api.UnlockAudioDevice) &&
        Resolve(library, "SDL_RWFromConstMem", api.RWFromConstMem) &&
        Resolve(library, "SDL_LoadWAV_RW", api.LoadWAV_RW) &&
        Resolve(library, "SDL_FreeWAV", api.FreeWAV) &&
        Resolve(library, "SDL_BuildAudioCVT", api.BuildAudioCVT) &&
        Resolve(library, "SDL_ConvertAudio", api.ConvertAudio);
    // Set even when a symbol is missing, since the library is mapped either way; release pairs
    // with the acquire in SdlAudioLoaded.
    loaded.store(true, std::memory_order_release);
    return complete ? &api : nullptr;
}

} // namespace

const SdlAudioApi* SdlAudio() {
    // A function-local static is initialised once even under concurrent first calls, so Load never
    // runs twice and a failure stays cached.
    static const SdlAudioApi* const api = Load();
    return api;
}

bool SdlAudioLoaded() {
    return loaded.load(std::memory_order_acquire);
}
