#pragma once
// SDL2 is loaded the first time a window is asked for, not linked: a headless run (and a
// window run until it opens its window) never maps SDL nor the forty display and sound
// libraries it brings, which were most of the time a headless start took.

#include <SDL.h>

#include <string>

namespace engine::sdl {

// Every SDL function the window backend calls.
#define STORAGE_SDL_FUNCTIONS(X)                                                                                     \
    X(InitSubSystem) X(QuitSubSystem) X(GetError) X(GetCurrentVideoDriver) X(getenv) X(CreateWindow)                 \
    X(DestroyWindow) X(CreateRenderer) X(DestroyRenderer) X(RenderSetLogicalSize) X(CreateTexture)                   \
    X(DestroyTexture) X(UpdateTexture) X(SetRenderDrawColor) X(RenderClear) X(RenderCopy) X(RenderPresent)           \
    X(RenderReadPixels) X(PollEvent) X(StartTextInput) X(StopTextInput) X(IsTextInputActive) X(OpenAudioDevice)      \
    X(CloseAudioDevice) X(PauseAudioDevice) X(GetQueuedAudioSize) X(QueueAudio)

struct Api {
#define STORAGE_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    STORAGE_SDL_FUNCTIONS(STORAGE_SDL_POINTER)
#undef STORAGE_SDL_POINTER
};

// The library's functions, loaded once; none (and *error says why) when SDL2 is not there or
// lacks one of them.
const Api* Load(std::string* error);

} // namespace engine::sdl
