#pragma once
// Runs the UI in the frame: keeps the canvases, lays them out when something
// changed (after LateUpdate, and again before input and drawing if needed),
// tells rectangles that changed size, and draws every canvas into the frame
// through the overlay pass, after the 3D cameras.

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rasterizer2D.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class RectTransform;

// One graphic as the canvas walk meets it, in draw order.
struct GraphicVisit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    PixelRect clip;            // masks above it
    float alpha = 1;           // canvas groups above it
    bool blocksRaycasts = true;  // false under a group that lets taps through
    bool hidden = false;       // a mask's graphic that only clips
    const Matrix4x4* worldToPixel = nullptr;
};

class UiSystem : public EngineSystem {
public:
    static constexpr int kOverlayOrder = 100;

    static UiSystem& Get();
    // Joins the current engine's frame; every canvas does it as it is enabled.
    static void Attach();

    static void MarkLayoutDirty();
    static bool layoutDirty();
    // Changes made while one is alive (by the layout itself) ask for no new layout.
    struct LayoutScope {
        LayoutScope();
        ~LayoutScope();
        LayoutScope(const LayoutScope&) = delete;
        LayoutScope& operator=(const LayoutScope&) = delete;
    };

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Canvases that draw on their own, in draw order (ascending sorting order).
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // Lays out the canvases if anything changed (always when forced) and runs
    // the resize handlers of rectangles whose size changed.
    void UpdateLayout(bool force = false);
    void Draw(Image& frame);
    // Every graphic of a canvas in draw order, for drawing and ray casts.
    void VisitGraphics(Canvas* canvas, int frameWidth, int frameHeight,
                       const std::function<void(const GraphicVisit&)>& fn) const;
    // The mapping from a canvas's world space to frame pixels (y down). A
    // world-space canvas is seen through its camera (the main camera when it
    // has none); false when there is no camera to see it.
    bool WorldToPixel(const Canvas* canvas, int frameWidth, int frameHeight, Matrix4x4* out) const;

    void OnLateUpdate() override;

private:
    std::vector<Ref<Canvas>> canvases_;
};

} // namespace engine
