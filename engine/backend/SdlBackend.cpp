/*
 * Shows frames in an SDL window, passes the window's events on as pointer, key and text input, and
 * keeps a queue of sound filled. Open or OpenAudio loads the SDL library into sdl_ on first need,
 * and the other methods do nothing while what they use is not there. Per frame, PumpEvents takes
 * input in, Present draws the picture and FeedAudio tops up the sound. Close undoes what the
 * handles and init flags say was set up, which also makes it the way out of a half-done Open.
 */
#include "engine/backend/SdlBackend.h"

#include <vector>

#include "engine/backend/SdlLibrary.h"

#include "engine/core/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// About 60 ms queued: enough to ride over a slow frame, short enough to keep sounds in step.
constexpr int QueuedAudioFrames = 2880;
}

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(int width, int height, const std::string& title, std::string* error)
{
    // This also closes an audio device opened earlier, so OpenAudio has to come after Open.
    Close();
    if (!sdl_) sdl_ = sdl::Load(error);
    if (!sdl_) return false;
    if (sdl_->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = sdl_->GetError();
        return false;
    }
    videoInit_ = true;
    // Without a display SDL may fall back to a driver that shows nothing; that is a headless run.
    const char* driver = sdl_->GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    // A driver named in SDL_VIDEODRIVER was asked for, so it is accepted even when it shows
    // nothing.
    if (!sdl_->getenv("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy" || name == "evdev")) {
        if (error) *error = "only the '" + name + "' video driver is available";
        Close();
        return false;
    }
    window_ = sdl_->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    // Each step runs only if the one before it worked, so the single texture_ test below catches a
    // failure in window, renderer or texture.
    if (window_) renderer_ = sdl_->CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (window_ && !renderer_) renderer_ = sdl_->CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        sdl_->RenderSetLogicalSize(renderer_, width, height);
        texture_ = sdl_->CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (!texture_) {
        // The error text is fetched before Close, whose own SDL calls could replace it.
        if (error) *error = sdl_->GetError();
        Close();
        return false;
    }
    width_ = width;
    height_ = height;
    sdl_->StopTextInput();  // SDL starts it with the window; a focused text field asks for it
    return true;
}

// Takes things down in reverse: texture, renderer, window, then the subsystems they rest on.
// Handles and flags are reset so a second call does nothing more; sdl_ stays loaded for the next
// Open.
void SdlBackend::Close()
{
    if (!sdl_) return;  // nothing was opened
    if (audioDevice_) sdl_->CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
    if (texture_) sdl_->DestroyTexture(texture_);
    if (renderer_) sdl_->DestroyRenderer(renderer_);
    if (window_) sdl_->DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (audioInit_) sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    if (videoInit_) sdl_->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    audioInit_ = videoInit_ = false;
    mouseDown_ = false;
}

// Returns false once a quit event was seen, but still handles the rest of the queue first.
bool SdlBackend::PumpEvents(Engine* engine, const std::function<void()>& onBack)
{
    if (!sdl_) return true;  // no window, no events
    bool open = true;
    SDL_Event e;
    // With a logical size set, SDL reports mouse positions in frame pixels.
    auto toScreen = [this](int x, int y) {
        // SDL counts y from the top, Input from the bottom: with a height of 720, y 0 becomes 719
        // and y 719 becomes 0.
        return Vector2(static_cast<float>(x), static_cast<float>(height_ - 1 - y));
    };
    while (sdl_->PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                Input::Push({PointerPhase::Down, toScreen(e.button.x, e.button.y), false});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here is dropped, so Input gets no Up without its
            // Down.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                Input::Push({PointerPhase::Up, toScreen(e.button.x, e.button.y), false});
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) Input::Push({PointerPhase::Move, toScreen(e.motion.x, e.motion.y), false});
            break;
        case SDL_TEXTINPUT:
            EventSystem::Get().TypeText(e.text.text);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            // Asked anew for each key, as an earlier event in the same queue may have ended the
            // edit.
            const bool typing = EventSystem::Get().WantsTextInput();
            if (typing && key == SDLK_BACKSPACE) {
                EventSystem::Get().PressKey(UiKey::Backspace);  // held down, it repeats
            } else if (typing && (key == SDLK_RETURN || key == SDLK_KP_ENTER) && !e.key.repeat) {
                EventSystem::Get().PressKey(UiKey::Enter);
            } else if (!e.key.repeat && (key == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                // While a field is edited, Escape ends the edit, as a phone's back key closes its keyboard.
                if (typing)
                    EventSystem::Get().PressKey(UiKey::Escape);
                else if (onBack)
                    onBack();
                else
                    Device::PressBack();
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (!engine) break;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine->SendApplicationFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine->SendApplicationFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine->SendApplicationPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine->SendApplicationPause(false);
            break;
        default:
            break;
        }
    }
    // Text input (and an input method's window) only while a text field is focused.
    const bool wanted = EventSystem::Get().WantsTextInput();
    if (wanted != (sdl_->IsTextInputActive() == SDL_TRUE)) {
        if (wanted)
            sdl_->StartTextInput();
        else
            sdl_->StopTextInput();
    }
    return open;
}

void SdlBackend::Present(const Image& frame)
{
    // UpdateTexture reads a full texture's worth of pixels, so a frame of another size must not
    // reach it.
    if (!renderer_ || !texture_ || frame.width() != width_ || frame.height() != height_) return;
    sdl_->UpdateTexture(texture_, nullptr, frame.data(), frame.width() * 4);
    sdl_->SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing to black colours the bars left when the window's shape differs from the frame's.
    sdl_->RenderClear(renderer_);
    sdl_->RenderCopy(renderer_, texture_, nullptr, nullptr);
    sdl_->RenderPresent(renderer_);
}

Image SdlBackend::ReadBack() const
{
    Image img;
    if (!renderer_) return img;
    img.Resize(width_, height_);
    if (sdl_->RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, img.data(), width_ * 4) != 0) return Image();
    return img;
}

// Sound is optional: a failure is logged and the run goes on. audioInit_ stays set when just the
// device fails, so a later try skips the init and Close still undoes it.
bool SdlBackend::OpenAudio(int sampleRate)
{
    std::string error;
    if (!sdl_) sdl_ = sdl::Load(&error);
    if (!sdl_) {
        Log::Warning("sdl: no audio (" + error + "), playing silently");
        return false;
    }
    if (!audioInit_) {
        if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(Log::Str("sdl: no audio (", sdl_->GetError(), "), playing silently"));
            return false;
        }
        audioInit_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    // With no changes allowed (the last 0), SDL converts to the wanted format itself, so FeedAudio
    // can count on stereo floats.
    audioDevice_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audioDevice_) {
        Log::Warning(Log::Str("sdl: no audio device (", sdl_->GetError(), "), playing silently"));
        return false;
    }
    sampleRate_ = have.freq;
    sdl_->PauseAudioDevice(audioDevice_, 0);
    return true;
}

void SdlBackend::FeedAudio()
{
    if (!audioDevice_) return;
    // The queue size is in bytes and a stereo float frame takes 8: 16000 bytes are 2000 frames, so
    // 880 are mixed to reach 2880.
    int queued = static_cast<int>(sdl_->GetQueuedAudioSize(audioDevice_) / (sizeof(float) * 2));
    int missing = QueuedAudioFrames - queued;
    if (missing <= 0) return;
    std::vector<float> buffer(static_cast<size_t>(missing) * 2, 0.0f);
    AudioOutput::Mix(buffer.data(), missing, sampleRate_);
    sdl_->QueueAudio(audioDevice_, buffer.data(), static_cast<Uint32>(buffer.size() * sizeof(float)));
}

} // namespace engine
