#include "engine/backend/SdlLibrary.h"

#include <dlfcn.h>


namespace engine::sdl {

namespace {

struct Loaded {
    Api api;
    bool ok = false;
    std::string error;
};

Loaded LoadNow()
{
    Loaded out;
    // The runtime's name of the library (what linking to it would have asked for).
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        const char* why = dlerror();
        out.error = std::string("cannot load SDL2 (") + (why ? why : "libSDL2-2.0.so.0 not found") + ")";
        return out;
    }
    // Never closed: SDL keeps threads and handlers of its own until the process ends.
    std::string missing;
#define STORAGE_SDL_RESOLVE(name)                                                                                    \
    out.api.name = reinterpret_cast<decltype(out.api.name)>(dlsym(library, "SDL_" #name));                           \
    if (!out.api.name) missing += (missing.empty() ? "SDL_" : ", SDL_") + std::string(#name);
    STORAGE_SDL_FUNCTIONS(STORAGE_SDL_RESOLVE)
#undef STORAGE_SDL_RESOLVE
    if (!missing.empty()) {
        out.error = "the SDL2 library found lacks " + missing;
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace

const Api* Load(std::string* error)
{
    static const Loaded loaded = LoadNow();
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

} // namespace engine::sdl
