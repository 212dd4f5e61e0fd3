/*
 * Draws whole frames from the list of enabled cameras. OnRender, reached through the engine
 * registration made in the constructor, calls RenderFrame and counts the frame; direct calls to
 * RenderFrame are not counted. The frame image is brought to the screen size before any camera
 * draws.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

FrameRenderer::FrameRenderer(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

FrameRenderer::~FrameRenderer() { engine_.RemoveSystem(this); }

void FrameRenderer::OnRender()
{
    RenderFrame();
    ++frames_;
}

void FrameRenderer::RenderFrame()
{
    Image& frame = Screen::frame();
    if (frame.width() != Screen::width() || frame.height() != Screen::height())
        Screen::SetSize(Screen::width(), Screen::height());

    // A snapshot of Refs, because callbacks run during Render may enable, disable or destroy
    // cameras and so change the live list.
    std::vector<Ref<Camera>> bases;
    for (Camera* c : Camera::allCameras())
        if (c->renderType == Camera::RenderType::Base && c->isActiveAndEnabled()) bases.emplace_back(c);
    // Textures first (the screen may show them), each group by depth.
    std::stable_sort(bases.begin(), bases.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        // A texture camera at depth 5 still precedes a screen camera at depth -1. Equal depths
        // keep their enabling order, as the sort is stable.
        bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    bool screenCleared = std::any_of(bases.begin(), bases.end(), [](const Ref<Camera>& c) {
        return !c->targetTexture() && c->clearFlags == Camera::ClearFlags::SolidColor;
    });
    if (!screenCleared) frame.Fill(Color32(0, 0, 0, 255));

    for (auto& ref : bases) {
        Camera* cam = ref.get();
        if (!cam || !cam->isActiveAndEnabled()) continue;  // a callback may have switched it off
        cam->Render();
        // Iterates over a copy, so a callback that edits cameraStack can't invalidate the loop.
        std::vector<Ref<Camera>> stack = cam->cameraStack;
        for (auto& o : stack)
            if (o && o->isActiveAndEnabled() && o->renderType == Camera::RenderType::Overlay) o->Render();
    }
    Screen::RunOverlayPasses(frame);
}

} // namespace engine
