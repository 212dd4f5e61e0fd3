#pragma once
// Draws each frame: every enabled base camera with a target texture, then
// every enabled base camera of the screen, each in ascending depth and each
// followed by the overlay cameras of its stack; then the screen's overlay
// passes (the UI). The frame is cleared to opaque black first when no screen
// camera clears it.

#include "engine/core/Engine.h"

namespace engine {

class FrameRenderer : public EngineSystem {
public:
    // Joins the engine's frame (and leaves it when destroyed).
    explicit FrameRenderer(Engine& engine);
    ~FrameRenderer() override;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void OnRender() override;
    // One frame's drawing without stepping the engine.
    static void RenderFrame();

    int framesRendered() const { return frames_; }

private:
    Engine& engine_;
    int frames_ = 0;
};

} // namespace engine
