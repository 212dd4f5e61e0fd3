/*
 * Turns a chain of Bezier points into a flat ribbon mesh and hands it to the UI. Evaluate gives
 * positions on the curve, GenerateGeometry samples them segment by segment into shared vertex and
 * index arrays, and the graphic rebuilds those arrays before copying them into its own space. The
 * arrays show the spline as it stood at the last GenerateGeometry, so after editing points, run it
 * again before reading them.
 */
#include "engine/fx/SplineShape.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void Spline::InsertPointAt(int index, Vector3 position)
{
    // An index beyond either end is pulled in, so 99 on a three-point spline appends. The new
    // point starts Linear with zero handles.
    index = std::clamp(index, 0, GetPointCount());
    SplinePoint p;
    p.position = position;
    points_.insert(points_.begin() + index, p);
}

void Spline::RemovePointAt(int index)
{
    if (index >= 0 && index < GetPointCount()) points_.erase(points_.begin() + index);
}

int Spline::SegmentCount() const
{
    int n = GetPointCount();
    if (n < 2) return 0;
    return isOpenEnded ? n - 1 : n;
}

Vector3 Spline::Evaluate(int segment, float t) const
{
    const int n = GetPointCount();
    if (n == 0) return {};
    // Wraps both ways: with 4 points, segment 3 joins point 3 to point 0, and segment -1 names the
    // same piece.
    const SplinePoint& a = points_[static_cast<size_t>(((segment % n) + n) % n)];
    const SplinePoint& b = points_[static_cast<size_t>(((segment + 1) % n + n) % n)];
    // A Linear end puts its control point on the point itself. With both ends Linear the path is
    // straight but unevenly paced: t = 0.25 lies about 0.156 of the way along.
    Vector3 p1 = a.position + (a.mode == TangentMode::Linear ? Vector3{} : a.rightTangent);
    Vector3 p2 = b.position + (b.mode == TangentMode::Linear ? Vector3{} : b.leftTangent);
    float u = 1 - t;
    return a.position * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + b.position * (t * t * t);
}

void Spline::CalculateTangents(Vector3 point, Vector3 prev, Vector3 next, Vector3 forward, float scale,
                               Vector3* rightTangent, Vector3* leftTangent)
{
    Vector3 dir = (next - prev).normalized();
    if (dir == Vector3{}) {
        // Both neighbours at one place: go across the line to them.
        Vector3 toThem = (next - point).normalized();
        dir = Vector3::Cross(forward, toThem).normalized();
    }
    *rightTangent = dir * scale;
    *leftTangent = dir * -scale;
}

void SplineShape::GenerateGeometry()
{
    segments_.clear();
    positions_.clear();
    uvs_.clear();
    indices_.clear();
    Transform* t = transform();
    const int samples = std::max(1, samplesPerSegment);
    const float half = width * 0.5f;
    // Kept across segments so that the texture runs on through the joints instead of restarting.
    float travelled = 0;
    bool first = true;
    for (int s = 0; s < spline.SegmentCount(); ++s) {
        SplineSegmentInfo info;
        info.geomIndex = s;
        std::vector<Vector3> centre;
        for (int k = 0; k <= samples; ++k) {
            Vector3 p = spline.Evaluate(s, static_cast<float>(k) / samples);
            centre.push_back(t ? t->TransformPoint(p) : p);
        }
        for (int k = 0; k <= samples; ++k) {
            // Direction between the samples on either side, one-sided at the ends of a segment.
            // Turned a quarter left in the xy plane it gives n, so heading +x yields +y.
            Vector3 d = centre[static_cast<size_t>(std::min(k + 1, samples))] - centre[static_cast<size_t>(std::max(k - 1, 0))];
            Vector2 d2{d.x, d.y};
            float len = d2.magnitude();
            Vector3 n = len > 0 ? Vector3{-d2.y / len, d2.x / len, 0} : Vector3{0, 1, 0};
            if (k > 0) travelled += Vector3::Distance(centre[static_cast<size_t>(k)], centre[static_cast<size_t>(k - 1)]);
            float u = textureLength > 0 ? travelled / textureLength : 0;
            positions_.push_back(centre[static_cast<size_t>(k)] + n * half);
            positions_.push_back(centre[static_cast<size_t>(k)] - n * half);
            uvs_.push_back({u, 1});
            uvs_.push_back({u, 0});
            if (k > 0) {
                // Each sample adds two vertices, so the quad ending at sample k starts at 2(k -
                // 1): k = 1 gives triangles 0, 2, 3 and 3, 1, 0.
                uint16_t b = static_cast<uint16_t>(2 * (k - 1));
                for (uint16_t i : {b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 3),
                                   static_cast<uint16_t>(b + 1), b})
                    indices_.push_back(i);
            }
        }
        info.vertexCount = 2 * (samples + 1);
        info.indexCount = 6 * samples;
        segments_.push_back(info);
        for (const auto& p : std::vector<Vector3>(positions_.end() - info.vertexCount, positions_.end())) {
            if (first) bounds_ = Bounds(p, {});
            else bounds_.Encapsulate(p);
            first = false;
        }
    }
    if (first) bounds_ = Bounds(t ? t->position() : Vector3{}, {});
}

void SplineGraphic::Draw(UiDrawContext& ctx)
{
    // Asks for a rebuild on each draw, so changed points or width need no separate notice.
    SetVerticesDirty();
    MeshGraphic::Draw(ctx);
}

void SplineGraphic::OnPopulateMesh(VertexHelper& vh)
{
    SplineShape* s = shape ? shape.get() : GetComponent<SplineShape>();
    if (!s) return;
    s->GenerateGeometry();
    Transform* t = transform();
    const Color32 white(255, 255, 255, 255);
    for (size_t i = 0; i < s->positions().size(); ++i) {
        Vector3 p = s->positions()[i];
        Vector3 local = t->InverseTransformPoint({p.x, p.y, 0});
        vh.AddVert({local.x, local.y, 0}, white, s->uvs()[i]);
    }
    // Indices restart at zero in each piece. With 12 samples a piece has 26 vertices, so those of
    // the second are shifted by 26.
    int indexBase = 0, vertexBase = 0;
    for (const auto& seg : s->segments()) {
        for (int k = 0; k + 2 < seg.indexCount; k += 3)
            vh.AddTriangle(s->indices()[static_cast<size_t>(indexBase + k)] + vertexBase,
                           s->indices()[static_cast<size_t>(indexBase + k + 1)] + vertexBase,
                           s->indices()[static_cast<size_t>(indexBase + k + 2)] + vertexBase);
        indexBase += seg.indexCount;
        vertexBase += seg.vertexCount;
    }
}

} // namespace engine
