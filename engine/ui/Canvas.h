#pragma once
// The root of a UI tree. Screen-space canvases cover the screen: their
// rectangle is the screen divided by the scale factor, which scales the
// reference resolution (1080 x 1920 portrait by default) to the screen,
// matching its width, its height or a blend of both. Canvases draw after the
// 3D cameras, in ascending sorting order; children draw after their parents.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,
    // Laid out and drawn like an overlay (the UI always draws over the 3D
    // image); the camera is kept for code that converts points through it.
    ScreenSpaceCamera,
    // Placed in the world by its transform; drawn through its camera.
    WorldSpace,
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a scaled canvas meets a screen of another shape: by the blend of
// matchWidthOrHeight, or expanded so the whole reference rectangle fits in
// the screen (the canvas is then at least the reference size on both sides).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A nested canvas draws on its own, by its sorting order, when set.
    bool overrideSorting = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, values between blend them.
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float constantScaleFactor = 1;
    float planeDistance = 100;
    // The camera of a camera or world-space canvas (a Camera component).
    Ref<Component> worldCamera;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // Root canvas of this one (itself when it is a root).
    Canvas* rootCanvas() const;
    // Draws separately from its parent canvas.
    bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    float scaleFactor() const;
    // The screen in pixels (origin bottom left) for screen-space canvases.
    Rect pixelRect() const;
    // Fits a screen-space root to the current screen size.
    void UpdateRootRect();
    uint64_t registrationOrder() const { return order_; }

    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    static float ExpandScaleFor(Vector2 screen, Vector2 reference);

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t order_ = 0;
};

} // namespace engine
