#pragma once
// The 2D rasteriser the UI draws with: solid and textured quads (any affine
// placement), coverage blits for glyphs, rounded boxes with anti-aliased edges
// (flat or gradient fills, borders, soft shadows), straight-alpha blending and
// a clip rectangle. Coordinates are frame pixels, x right and y down, row 0 at the
// top; a pixel is covered when its centre is inside the shape.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// A parallelogram: origin is where texture coordinates (0, 0) land (the top
// left of an unrotated quad), axisU runs along the texture's x, axisV along its y.
struct ScreenQuad {
    Vector2 origin, axisU, axisV;
    // Maps a pixel position to (u, v); false when the quad is degenerate.
    bool ToUv(Vector2 p, Vector2* uv) const;
};

// Radial fill around the quad's centre: only the given share of a full turn,
// starting at an edge and going clockwise or counter-clockwise, is drawn.
struct RadialFill {
    float amount = 1;
    int origin = 0;  // 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;
    bool Accepts(float u, float v) const;  // u right, v down, both 0..1
};

// An axis-aligned box in frame pixels with round corners (the radius is
// kept within half the shorter side).
struct RoundedBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float radius = 0;
};

// What a box is filled with: one colour, or a linear blend from `from` to
// `to`, top to bottom or left to right.
struct BoxPaint {
    enum class Direction { None, Vertical, Horizontal };
    Color32 from, to;
    Direction direction = Direction::None;
    static BoxPaint Solid(Color32 c) { return {c, c, Direction::None}; }
};

class Rasterizer2D {
public:
    explicit Rasterizer2D(Image& target);

    Image& target() { return *target_; }
    const PixelRect& clip() const { return clip_; }
    void SetClip(const PixelRect& clip);  // kept inside the target
    PixelRect bounds() const { return {0, 0, target_->width(), target_->height()}; }

    void FillQuad(const ScreenQuad& quad, Color32 color, const RadialFill* radial = nullptr);
    // texRect in texture pixels (y from the top); tint multiplies every texel.
    void DrawTexture(const ScreenQuad& quad, const Image& texture, Rect texRect, Color tint,
                     const RadialFill* radial = nullptr);
    // An 8-bit coverage bitmap at whole-pixel position (x, y) of its top-left corner.
    void BlitCoverage(const uint8_t* coverage, int width, int height, int x, int y, Color32 color);
    // Axis-aligned rectangle in pixel coordinates.
    void FillRect(float x0, float y0, float x1, float y1, Color32 color);
    // A rounded box; its edge is blended over one pixel.
    void FillRoundedRect(const RoundedBox& box, const BoxPaint& paint);
    // The band of the given width just inside the box's edge.
    void StrokeRoundedRect(const RoundedBox& box, float width, Color32 color);
    // The box with its edge spread over blur pixels (centred on the edge): a
    // drop shadow when drawn offset under a panel. An opaque panel about to be
    // drawn over it may be given as covered: the shadow then skips its inside.
    void FillShadow(const RoundedBox& box, float blur, Color32 color, const RoundedBox* covered = nullptr);

private:
    // Coverage of the box minus the hole (a ring when given), edges spread
    // over feather pixels; whole runs of full coverage are filled at once. The
    // coverage of a box is kept for its next draw at the same place and clip.
    void ScanRounded(const RoundedBox& box, const RoundedBox* hole, float feather, const BoxPaint& paint);
    template <typename Shade>
    void Scan(const ScreenQuad& quad, const RadialFill* radial, Shade&& shade);
    Image* target_;
    PixelRect clip_;
};

} // namespace engine
