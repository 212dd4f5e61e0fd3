/*
 * Bakes a list of points into a ribbon of triangles and hands it to a mesh or a canvas graphic.
 * BakeVertices does the geometry; BakeMesh copies its result into a Mesh, and LineGraphic moves it
 * into its own local space each time it draws.
 */
#include "engine/fx/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::BakeVertices(std::vector<UiVertex>& vertices, std::vector<int>& indices, bool useTransform) const
{
    vertices.clear();
    indices.clear();
    // Works on a copy, as the points may be transformed and a loop gets its first point again at
    // the end.
    std::vector<Vector3> pts = positions;
    if (pts.size() < 2) return;
    if (useTransform && !useWorldSpace && transform())
        for (auto& p : pts) p = transform()->TransformPoint(p);
    if (loop) pts.push_back(pts.front());
    std::vector<float> along(pts.size(), 0.0f);
    // Running length up to each point: (0,0), (3,0), (3,1) give 0, 3, 4 and so the fractions 0,
    // 0.75, 1.
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i], pts[i - 1]);
    // If all points coincide the length is 0; dividing by 1 instead keeps every fraction at 0.
    const float total = along.back() > 0 ? along.back() : 1.0f;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector3 prev = pts[i > 0 ? i - 1 : i];
        Vector3 next = pts[i + 1 < pts.size() ? i + 1 : i];
        // The first and last points of a loop are the same place, so both take the direction from
        // the last distinct point to the second one and the seam's edges line up.
        if (loop && (i == 0 || i + 1 == pts.size())) {
            prev = pts[pts.size() - 2];
            next = pts[1];
        }
        Vector3 dir = next - prev;
        Vector2 d{dir.x, dir.y};
        float len = d.magnitude();
        // The direction turned a quarter left in x-y: (1,0) gives (0,1). Without a direction it
        // falls back to up.
        Vector3 normal = len > 0 ? Vector3{-d.y / len, d.x / len, 0} : Vector3{0, 1, 0};
        float f = along[i] / total;
        float half = Mathf::LerpUnclamped(startWidth, endWidth, f) * widthMultiplier * 0.5f;
        Color32 c = Color32::From(Color::LerpUnclamped(startColor, endColor, f));
        vertices.push_back({pts[i] + normal * half, c, {f, 1}});
        vertices.push_back({pts[i] - normal * half, c, {f, 0}});
        if (i > 0) {
            // b is the previous point's left vertex, b + 1 its right, b + 2 and b + 3 this point's
            // pair. The first segment gives 0,2,3 and 3,1,0.
            int b = static_cast<int>(2 * (i - 1));
            indices.insert(indices.end(), {b, b + 2, b + 3, b + 3, b + 1, b});
        }
    }
}

void LineRenderer::BakeMesh(Mesh& mesh, bool useTransform) const
{
    std::vector<UiVertex> v;
    std::vector<int> idx;
    BakeVertices(v, idx, useTransform);
    mesh.vertices.clear();
    mesh.uv.clear();
    mesh.normals.clear();
    // Positions and uv are carried over, the ribbon's colours are not. The normals face -z, square
    // to the ribbon's plane.
    for (const auto& x : v) {
        mesh.vertices.push_back(x.position);
        mesh.uv.push_back(x.uv0);
        mesh.normals.push_back({0, 0, -1});
    }
    mesh.submeshes.assign(1, std::vector<uint32_t>(idx.begin(), idx.end()));
    mesh.RecalculateBounds();
}

void LineGraphic::Draw(UiDrawContext& ctx)
{
    // The line's fields can change without telling this graphic, so the ribbon is baked anew on
    // every draw.
    SetVerticesDirty();
    MeshGraphic::Draw(ctx);
}

void LineGraphic::OnPopulateMesh(VertexHelper& vh)
{
    LineRenderer* l = line ? line.get() : GetComponent<LineRenderer>();
    if (!l) return;
    std::vector<UiVertex> v;
    std::vector<int> idx;
    l->BakeVertices(v, idx, true);
    Transform* t = transform();
    for (auto& x : v) {
        // The baked points are in world space here, so the line may sit on another object than the
        // graphic.
        x.position = t->InverseTransformPoint(x.position);
        x.position.z = 0;
        vh.AddVert(x);
    }
    for (size_t i = 0; i + 2 < idx.size(); i += 3) vh.AddTriangle(idx[i], idx[i + 1], idx[i + 2]);
}

} // namespace engine
