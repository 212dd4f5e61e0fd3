#pragma once
// The desktop window: SDL2 shows the finished frame, turns mouse presses into
// pointer events (y flipped to the bottom-left origin), Escape into the back
// key and the window's close button into a quit. While a text field is
// focused it collects typed text for it (backspace and Enter too, and Escape
// ends the edit). Audio is pulled from
// AudioOutput on the main thread and queued to the device, so the mixer never
// runs on another thread; a missing audio device is logged, not fatal. SDL2 itself
// is loaded by the first Open (see SdlLibrary.h); without it there is no window.

#include <functional>
#include <string>

#include "engine/render/Image.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Engine;
namespace sdl {
struct Api;
}

class SdlBackend {
public:
    SdlBackend() = default;
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens a window of the frame's size; false with *error when there is no display.
    bool Open(int width, int height, const std::string& title, std::string* error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* nativeWindow() const { return window_; }

    // Delivers window, mouse and key events; false once the window was closed.
    bool PumpEvents(Engine* engine, const std::function<void()>& onBack);
    // Shows the frame.
    void Present(const Image& frame);
    // The pixels last handed to the window (what Present showed).
    Image ReadBack() const;

    // Opens the default audio device; false (logged) when there is none.
    bool OpenAudio(int sampleRate = 48000);
    // Tops up the device queue from AudioOutput::Mix.
    void FeedAudio();
    bool audioOpen() const { return audioDevice_ != 0; }

private:
    const sdl::Api* sdl_ = nullptr;  // SDL2's functions, loaded at the first Open (or OpenAudio)
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    unsigned audioDevice_ = 0;
    int sampleRate_ = 48000;
    bool mouseDown_ = false;
    bool videoInit_ = false, audioInit_ = false;
};

} // namespace engine
