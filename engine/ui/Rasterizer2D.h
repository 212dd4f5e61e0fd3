#pragma once
// The 2D rasteriser the UI draws with: solid and textured quads (any affine
// placement), coverage blits for glyphs, straight-alpha blending and a clip
// rectangle. Coordinates are frame pixels, x right and y down, row 0 at the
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

private:
    template <typename Shade>
    void Scan(const ScreenQuad& quad, const RadialFill* radial, Shade&& shade);
    Image* target_;
    PixelRect clip_;
};

} // namespace engine
