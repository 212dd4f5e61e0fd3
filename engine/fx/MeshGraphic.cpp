/*
 * Rasterizes triangles with vertex colours and an optional texture into the frame image on the
 * CPU. MeshGraphic::Draw refills its cached local-space mesh when it is dirty, maps a copy to
 * pixels and passes that to FillUiTriangles, which tests each pixel centre, interpolates colour
 * and uv, and blends the result.
 */
#include "engine/fx/MeshGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Twice the signed area of triangle a, b, p; its sign tells on which side of the line a-b the
// point p lies, and 0 means on it.
float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Source over destination with straight alpha, so the mixed colour is divided by the resulting
// alpha. White at alpha 0.5 over opaque black gives outA 1 and channels of 0.5, stored as 128.
void Blend(Color32& dst, Color src)
{
    float a = Mathf::Clamp01(src.a);
    if (a <= 0) return;
    if (a >= 1) {
        // Opaque: the mix below gives the source itself.
        auto put = [](float s) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(s) * 255.0f)); };
        dst = Color32(put(src.r), put(src.g), put(src.b), 255);
        return;
    }
    float da = dst.a / 255.0f;
    float outA = a + da * (1 - a);
    auto mix = [&](uint8_t d, float s) {
        float v = outA > 0 ? (s * a + d / 255.0f * da * (1 - a)) / outA : 0.0f;
        return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    };
    dst = Color32(mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b),
                  static_cast<uint8_t>(std::lround(outA * 255.0f)));
}

Color Sample(const Image& tex, Vector2 uv)
{
    if (tex.empty()) return Color::white();
    // Keeps the fraction only, which makes the texture repeat: -0.25 becomes 0.75.
    float u = uv.x - std::floor(uv.x);
    float v = uv.y - std::floor(uv.y);
    int x = std::min(tex.width() - 1, static_cast<int>(u * tex.width()));
    // v runs up while rows run down. With height 4, v = 0.5 gives row 2, and v = 0 gives 4, which
    // the min brings back to the last row, 3.
    int y = std::min(tex.height() - 1, static_cast<int>((1.0f - v) * tex.height()));
    return tex.Get(x, y).ToColor();
}
} // namespace

void FillUiTriangles(Rasterizer2D& raster, const std::vector<UiVertex>& pv, const std::vector<int>& indices, Color tint,
                     const Image* texture)
{
    const PixelRect clip = raster.clip();
    Image& img = raster.target();
    const int n = static_cast<int>(pv.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        // A triangle with an index outside the vertex list is skipped; the others are still drawn.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        const UiVertex &A = pv[ia], &B = pv[ib], &C = pv[ic];
        Vector2 a{A.position.x, A.position.y}, b{B.position.x, B.position.y}, c{C.position.x, C.position.y};
        float area = Edge(a, b, c);
        // Must come before the bounds and the weights: a zero area would be divided by, and a
        // non-finite one can't be turned into pixel bounds.
        if (area == 0 || !std::isfinite(area)) continue;
        // Only the triangle's bounding box within the clip is visited. x1 and y1 are exclusive,
        // hence the + 1.
        int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))) + 1);
        int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 1);
        const Color ca = A.color.ToColor(), cb = B.color.ToColor(), cc = C.color.ToColor();
        for (int y = y0; y < y1; ++y) {
            Color32* row = img.Row(y);
            for (int x = x0; x < x1; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                // Outside first, by the edges' signs against the area's, before any division.
                const float e0 = Edge(b, c, p), e1 = Edge(c, a, p), e2 = Edge(a, b, p);
                if (area > 0 ? (e0 < 0 || e1 < 0 || e2 < 0) : (e0 > 0 || e1 > 0 || e2 > 0)) continue;
                // Each weight belongs to the corner opposite its edge, and the three add up to 1.
                // For (0,0), (4,0), (0,4) the area is 16; pixel (1,1), centre (1.5,1.5), has edges
                // 4, 6, 6 and so weights 0.25, 0.375, 0.375.
                float w0 = e0 / area, w1 = e1 / area, w2 = e2 / area;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;  // both windings: weights are positive inside
                Color col = ca * w0 + cb * w1 + cc * w2;
                if (texture) {
                    Vector2 uv = A.uv0 * w0 + B.uv0 * w1 + C.uv0 * w2;
                    col = col * Sample(*texture, uv);
                }
                Blend(row[x], col * tint);
            }
        }
    }
}

Matrix4x4 MeshGraphic::LocalToPixel(const UiDrawContext& ctx) const
{
    // A RectTransform leaves the mapping to the context; a plain transform goes from local to
    // world, then from world to pixels.
    if (RectTransform* r = rectTransform()) return ctx.LocalToPixel(r);
    return ctx.worldToPixel * transform()->localToWorldMatrix();
}

void MeshGraphic::OnPopulateMesh(VertexHelper& vh)
{
    if (populate) populate(vh);
}

void MeshGraphic::Draw(UiDrawContext& ctx)
{
    if (dirty_) {
        // Cleared before the mesh is filled, so a SetVerticesDirty call made while filling still
        // counts for the next draw.
        dirty_ = false;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
    }
    if (!ctx.raster || mesh_.indices().empty()) return;
    const Matrix4x4 m = LocalToPixel(ctx);
    // The cached mesh stays in local space, so a moved graphic only needs a new matrix, not a new
    // mesh.
    std::vector<UiVertex> pixels = mesh_.vertices();
    for (auto& v : pixels) v.position = m.MultiplyPoint(v.position);
    FillUiTriangles(*ctx.raster, pixels, mesh_.indices(), DrawColor(ctx), texture.get());
}

} // namespace engine
