/*
 * Paints a rectangle in one colour while leaving a window in it unpainted. HoleRect maps the other
 * rectangle into local space and cuts it to this one; Draw then fills four bands round the result,
 * or the whole rectangle when there is no hole. The optional frame goes on last, over the bands.
 */
#include "engine/ui/CutoutImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A hole smaller than this is closed: it cuts nothing.
constexpr float kClosed = 0.5f;
} // namespace

bool CutoutImage::HoleRect(Rect* local) const
{
    RectTransform* own = rectTransform();
    if (!own || !hole) return false;
    const Matrix4x4 toLocal = own->worldToLocalMatrix();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // Takes the box round the mapped corners, so a hole turned against this rectangle cuts its
    // upright bounding box.
    for (const Vector3& corner : hole->worldCorners()) {
        const Vector3 p = toLocal.MultiplyPoint3x4(corner);
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    const Rect r = own->rect();
    // A hole lying outside comes out with a negative size: 120 to 150 against 0 to 100 gives 120
    // to 100, which the size test rejects.
    x0 = std::max(x0, r.xMin());
    y0 = std::max(y0, r.yMin());
    x1 = std::min(x1, r.xMax());
    y1 = std::min(y1, r.yMax());
    if (x1 - x0 < kClosed || y1 - y0 < kClosed) return false;
    *local = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

void CutoutImage::Draw(UiDrawContext& ctx)
{
    RectTransform* own = rectTransform();
    if (!own) return;
    const Color c = DrawColor(ctx);
    const Matrix4x4 m = ctx.LocalToPixel(own);
    const Rect r = own->rect();
    auto fill = [&](float x0, float y0, float x1, float y1, Color colour) {
        // A hole touching an edge leaves a band with no width or height, which is skipped here.
        if (x1 <= x0 || y1 <= y0 || colour.a <= 0) return;
        ctx.raster->FillQuad(QuadOf(m, Rect{x0, y0, x1 - x0, y1 - y0}), Color32::From(colour));
    };
    Rect h;
    if (!HoleRect(&h)) {
        fill(r.xMin(), r.yMin(), r.xMax(), r.yMax(), c);
        return;
    }
    // Four bands round the hole: below and above across the whole width, then its two sides.
    fill(r.xMin(), r.yMin(), r.xMax(), h.yMin(), c);
    fill(r.xMin(), h.yMax(), r.xMax(), r.yMax(), c);
    fill(r.xMin(), h.yMin(), h.xMin(), h.yMax(), c);
    fill(h.xMax(), h.yMin(), r.xMax(), h.yMax(), c);
    if (borderWidth <= 0) return;
    Color frame = borderColor * stateTint;
    frame.a *= ctx.alpha;
    const float b = borderWidth;
    // The lower and upper strips run b past the hole on both sides to fill the corners. The frame
    // is not cut to this rectangle.
    fill(h.xMin() - b, h.yMin() - b, h.xMax() + b, h.yMin(), frame);
    fill(h.xMin() - b, h.yMax(), h.xMax() + b, h.yMax() + b, frame);
    fill(h.xMin() - b, h.yMin(), h.xMin(), h.yMax(), frame);
    fill(h.xMax(), h.yMin(), h.xMax() + b, h.yMax(), frame);
}

} // namespace engine
