#pragma once
// The software rasteriser: clip-space triangles into an RGBA8 image with a
// float depth buffer. Triangles are clipped against the near and far planes
// (and a guard band far outside the image), snapped to 1/256 pixel and filled
// row by row between exact integer edge functions with a top-left rule, so
// shared edges are neither doubled nor left open and a pixel's value depends
// only on the triangles that cover it. Depth is linear in screen space;
// colours and texture coordinates are interpolated perspective-correctly.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// A vertex after the vertex stage: clip-space position and the values to
// interpolate (colour in 0..1, texture coordinates).
struct ClipVertex {
    Vector4 position;
    float r = 1, g = 1, b = 1, a = 1;
    float u = 0, v = 0;
};

struct RasterState {
    bool blend = false;        // alpha-blend over the target (no depth write)
    bool depthWrite = true;
    bool cullBack = true;      // front faces wind clockwise on screen
    bool litFloor = false;     // lit shading: a non-zero texel times a non-zero colour never rounds to 0
    const Image* texture = nullptr;
    Vector2 textureScale = Vector2::one();
    Vector2 textureOffset = Vector2::zero();
};

class Rasterizer {
public:
    // Screen-space vertex (pixels, y down), attributes divided by w.
    struct ScreenVertex {
        float x, y, z, iw;
        float r, g, b, a, u, v;
    };

    // Working memory of the drawing calls. A caller that renders often keeps
    // one and hands it to each rasteriser, so its vectors keep their capacity
    // instead of being allocated (and faulted in) anew for every render.
    struct Scratch {
        struct Projected {
            int outcode;
            int64_t x, y;
            float sx, sy, sz, iw;  // the screen position, when inside the guard band
        };
        struct Span {
            int y, x0, n;
        };
        std::vector<uint32_t> shaded;  // the texture of the triangle being drawn, shaded with its colour
        std::vector<Projected> projected;  // Project's vertices: outcode, snapped and screen position
        std::vector<uint32_t> selected;  // Select's triangles: offset into the index list, ClipFlag when clipped
        std::vector<Span> spans;  // the rows the triangle being drawn covers
    };

    // The target: colour rows top first, depth width*height floats in [0, 1].
    // Without scratch the rasteriser uses its own.
    Rasterizer(Image& color, float* depth, Scratch* scratch = nullptr);
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    void ClearColor(Color32 c);
    void ClearDepth(float value = 1.0f);

    void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const RasterState& state);
    // Triangles of an index list over vertexCount vertices; each vertex is
    // projected once, and triangles wholly inside the guard band skip clipping.
    // The same as Project, Select and DrawSelected in a row.
    void DrawIndexed(const ClipVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                     const RasterState& state);

    // The steps of DrawIndexed, for a caller that draws several index lists
    // over one set of vertices (a mesh's material slots) or fills in only the
    // vertices that are drawn. Project takes the clip-space positions; it
    // holds until the next Project.
    void Project(const Vector4* positions, size_t vertexCount);
    // Keeps the triangles of an index list over the projected vertices that
    // can change a pixel with this state: those reaching out of the guard band
    // (clipped when drawn) and those facing the right way that hold a pixel
    // centre inside the image. Sets used[i] for every vertex they use (when
    // used is given) and returns how many it kept; they hold until the next
    // Select.
    size_t Select(const uint32_t* indices, size_t indexCount, const RasterState& state, uint8_t* used = nullptr);
    // Draws the triangles Select kept. Only the vertices it marked are read;
    // their positions must be the ones projected.
    void DrawSelected(const ClipVertex* vertices, const uint32_t* indices, const RasterState& state);

    int width() const { return width_; }
    int height() const { return height_; }


private:
    using Projected = Scratch::Projected;
    using Span = Scratch::Span;
    void Raster(ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, const RasterState& state);
    // The same with the vertices already snapped to 1/256 pixel.
    void RasterSnapped(ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, int64_t X0, int64_t Y0, int64_t X1,
                       int64_t Y1, int64_t X2, int64_t Y2, const RasterState& state);
    ScreenVertex ToScreen(const ClipVertex& v) const;
    void ProjectOne(const Vector4& position, Projected& p) const;
    bool Shade(const Image& texture, const float colour[3], bool litFloor);

    Image& color_;
    float* depth_;
    int width_, height_;
    Scratch own_;
    Scratch& s_;
};

} // namespace engine
