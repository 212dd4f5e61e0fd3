/*
 * Supplies what graphics share: finding their rectangle and canvas, the final draw colour, and the
 * mapping of a local rectangle to a pixel quad. Switching a graphic on or off asks for a new
 * layout.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Matrix4x4 UiDrawContext::LocalToPixel(const RectTransform* rect) const
{
    // Applied right to left: local to world, then world to pixels.
    return worldToPixel * rect->localToWorldMatrix();
}

RectTransform* Graphic::rectTransform() const
{
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::OnEnable() { UiSystem::MarkLayoutDirty(); }
void Graphic::OnDisable() { UiSystem::MarkLayoutDirty(); }

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

Color Graphic::DrawColor(const UiDrawContext& ctx) const
{
    Color c = color * stateTint;
    c.a *= ctx.alpha;
    return c;
}

ScreenQuad Graphic::QuadOf(const Matrix4x4& m, const Rect& r)
{
    auto px = [&](float x, float y) {
        Vector3 p = m.MultiplyPoint({x, y, 0});
        return Vector2{p.x, p.y};
    };
    Vector2 tl = px(r.xMin(), r.yMax());
    // A corner and two edge vectors, so rotation survives. A 100 by 50 rectangle at scale 2 has
    // edges (200, 0) and (0, 100).
    return {tl, px(r.xMax(), r.yMax()) - tl, px(r.xMin(), r.yMin()) - tl};
}

} // namespace engine
