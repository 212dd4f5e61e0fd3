#pragma once
// A spline through points with left and right tangents (Bezier handles), and
// the shape that fills it with a ribbon of a given width: the map's road.
// The shape generates its geometry in world space, piece by piece (one piece
// per segment between two points), as position, texture-coordinate and
// 16-bit index channels; a UI graphic copies them onto a canvas.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/fx/MeshGraphic.h"

namespace engine {

enum class TangentMode { Linear, Continuous, Broken };

struct SplinePoint {
    Vector3 position;
    Vector3 leftTangent, rightTangent;  // relative to the position
    TangentMode mode = TangentMode::Linear;
};

class Spline {
public:
    bool isOpenEnded = true;

    void Clear() { points_.clear(); }
    int GetPointCount() const { return static_cast<int>(points_.size()); }
    void InsertPointAt(int index, Vector3 position);
    void AddPoint(Vector3 position) { InsertPointAt(GetPointCount(), position); }
    void RemovePointAt(int index);
    Vector3 GetPosition(int i) const { return points_.at(static_cast<size_t>(i)).position; }
    void SetPosition(int i, Vector3 p) { points_.at(static_cast<size_t>(i)).position = p; }
    Vector3 GetLeftTangent(int i) const { return points_.at(static_cast<size_t>(i)).leftTangent; }
    void SetLeftTangent(int i, Vector3 t) { points_.at(static_cast<size_t>(i)).leftTangent = t; }
    Vector3 GetRightTangent(int i) const { return points_.at(static_cast<size_t>(i)).rightTangent; }
    void SetRightTangent(int i, Vector3 t) { points_.at(static_cast<size_t>(i)).rightTangent = t; }
    TangentMode GetTangentMode(int i) const { return points_.at(static_cast<size_t>(i)).mode; }
    void SetTangentMode(int i, TangentMode m) { points_.at(static_cast<size_t>(i)).mode = m; }
    const std::vector<SplinePoint>& points() const { return points_; }

    // Segments: count - 1 when open-ended, count when closed (from 2 points on).
    int SegmentCount() const;
    // Point at t (0..1) of a segment; Linear points ignore their handles.
    Vector3 Evaluate(int segment, float t) const;

    // Smooth handles for a point between two neighbours: both along the
    // direction from prev to next, each of length scale. Neighbours that
    // coincide give handles across their direction in the plane normal to forward.
    static void CalculateTangents(Vector3 point, Vector3 prev, Vector3 next, Vector3 forward, float scale,
                                  Vector3* rightTangent, Vector3* leftTangent);

private:
    std::vector<SplinePoint> points_;
};

struct SplineSegmentInfo {
    int geomIndex = 0;   // the segment
    int indexCount = 0;
    int vertexCount = 0;
    int spriteIndex = 0;
};

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SplineShape : public Component {
public:
    Spline spline;
    float width = 1;
    int samplesPerSegment = 12;
    // World units of road per repeat of the texture along it.
    float textureLength = 1;
    MaskInteraction maskInteraction = MaskInteraction::None;

    // Rebuilds the channels from the spline (points are in this object's space).
    void GenerateGeometry();
    const std::vector<SplineSegmentInfo>& segments() const { return segments_; }
    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    // Relative to the first vertex of their piece.
    const std::vector<uint16_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }

private:
    std::vector<SplineSegmentInfo> segments_;
    std::vector<Vector3> positions_;
    std::vector<Vector2> uvs_;
    std::vector<uint16_t> indices_;
    Bounds bounds_;
};

// Draws a spline shape's geometry on a canvas.
class SplineGraphic : public MeshGraphic {
public:
    Ref<SplineShape> shape;
    void Draw(UiDrawContext& ctx) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace engine
