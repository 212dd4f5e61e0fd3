#pragma once
// Base of everything the UI draws. A graphic fills its RectTransform; the
// colour is multiplied by the canvas groups above it and by the state tint of
// the control that uses it as its target graphic.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rasterizer2D.h"

namespace engine {

class Canvas;
class RectTransform;

// What a graphic needs to draw itself: the rasteriser (with the clip of the
// masks above it), the canvas-group alpha and the mapping from world space
// to frame pixels (y down).
struct UiDrawContext {
    Rasterizer2D* raster = nullptr;
    float alpha = 1;
    Matrix4x4 worldToPixel;
    // Local space of a rectangle to frame pixels.
    Matrix4x4 LocalToPixel(const RectTransform* rect) const;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by a Selectable that shows its state through this graphic.
    Color stateTint = Color::white();

    void SetColor(Color c) { color = c; }
    Color GetColor() const { return color; }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void OnEnable() override;
    void OnDisable() override;

    virtual void Draw(UiDrawContext& ctx) = 0;
    // The ray cast already found the point inside the rectangle; a graphic may
    // still refuse it (transparent pixels of an image).
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;
    // Whether it draws within its rectangle, as the layout check takes it; a graphic that
    // draws a mesh of its own shape says no.
    virtual bool DrawsItsRect() const { return true; }

protected:
    // Colour with the tint and group alpha applied.
    Color DrawColor(const UiDrawContext& ctx) const;
    // The pixel quad of a local rectangle (origin at its top left).
    static ScreenQuad QuadOf(const Matrix4x4& localToPixel, const Rect& local);
};

} // namespace engine
