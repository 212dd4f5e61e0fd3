#pragma once
// A UI graphic that draws triangles it builds itself instead of a picture:
// roads from splines, baked lines, particles. OnPopulateMesh fills a vertex
// helper in the graphic's local space; it runs on the first draw and again
// after SetVerticesDirty. Vertex colours are multiplied by the graphic's
// colour; an optional texture is sampled by the first texture coordinate
// (v up), nearest texel, wrapping.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

class VertexHelper {
public:
    void Clear()
    {
        vertices_.clear();
        indices_.clear();
    }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { vertices_.push_back({position, color, uv0}); }
    void AddVert(const UiVertex& v) { vertices_.push_back(v); }
    // Indices out of range are dropped when drawing.
    void AddTriangle(int a, int b, int c)
    {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<int> indices_;
};

// Fills triangles given in frame pixels (x right, y down) inside the clip, blending straight alpha.
void FillUiTriangles(Rasterizer2D& raster, const std::vector<UiVertex>& pixelVertices, const std::vector<int>& indices,
                     Color tint, const Image* texture);

class MeshGraphic : public Graphic {
public:
    std::shared_ptr<const Image> texture;
    // Used by the default OnPopulateMesh, so a scene can fill a graphic without a subclass.
    std::function<void(VertexHelper&)> populate;

    void SetVerticesDirty() { dirty_ = true; }
    const VertexHelper& mesh() const { return mesh_; }
    // The graphic's local space to frame pixels.
    Matrix4x4 LocalToPixel(const UiDrawContext& ctx) const;

    void Draw(UiDrawContext& ctx) override;
    bool DrawsItsRect() const override { return false; }

protected:
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    VertexHelper mesh_;
    bool dirty_ = true;
};

} // namespace engine
