/*
 * Builds a spline through a list of rectangles and keeps it on them. CreateInitialShape stores the
 * list and makes one point per rectangle, then smooths the tangents; UpdateSplinePointsPositions
 * later relies on point i still belonging to rectangle i.
 */
#include "game/city/SplineShapeConnector.h"

#include <algorithm>

#include "engine/core/Transform.h"

void SplineShapeConnector::CreateInitialShape(std::vector<engine::Ref<engine::RectTransform>> rectangles)
{
    SplinePointsControllersList = std::move(rectangles);
    engine::Spline* spline = mySpline();
    if (!spline) return;
    spline->Clear();
    const int count = static_cast<int>(SplinePointsControllersList.size());
    for (int i = 0; i < count; ++i) {
        const engine::Ref<engine::RectTransform>& rect = SplinePointsControllersList[static_cast<size_t>(i)];
        // A missing rectangle still gets a point, so that point and list indices stay equal.
        spline->AddPoint(rect ? rect->position() : engine::Vector3{});
        const bool end = i == 0 || i == count - 1;
        spline->SetTangentMode(i, end ? engine::TangentMode::Linear : engine::TangentMode::Continuous);
    }
    // Runs after the loop because a tangent needs the neighbours on both sides to exist.
    AutoSmoothHandles();
}

void SplineShapeConnector::AutoSmoothHandles()
{
    engine::Spline* spline = mySpline();
    if (!spline) return;
    for (int i = 0; i < spline->GetPointCount(); ++i) ResetTangents(i);
}

void SplineShapeConnector::ResetTangents(int pointIndex)
{
    engine::Spline* spline = mySpline();
    if (!spline || pointIndex < 0 || pointIndex >= spline->GetPointCount()) return;
    const int count = spline->GetPointCount();
    const engine::Vector3 p = spline->GetPosition(pointIndex);
    // Neighbours wrap around: among 4 points, point 3 has 0 as its next and point 0 has 3 as its
    // previous.
    const engine::Vector3 next = spline->GetPosition((pointIndex + 1) % count);
    const engine::Vector3 prev = spline->GetPosition((pointIndex - 1 + count) % count);
    const engine::Vector3 forward = transform()->forward();
    // The nearer neighbour sets the length: at distances 3 and 6 with a ScaleFloat of 0.33 it is
    // 0.99.
    const float scale = std::min(engine::Vector3::Distance(next, p), engine::Vector3::Distance(prev, p)) * ScaleFloat;
    engine::Vector3 right, left;
    engine::Spline::CalculateTangents(p, prev, next, forward, scale, &right, &left);
    spline->SetLeftTangent(pointIndex, left);
    spline->SetRightTangent(pointIndex, right);
}

void SplineShapeConnector::UpdateSplinePointsPositions()
{
    engine::Spline* spline = mySpline();
    if (!spline) return;
    // The smaller count keeps both indices in range if the spline and the list differ in length.
    const int count = std::min(spline->GetPointCount(), static_cast<int>(SplinePointsControllersList.size()));
    for (int i = 0; i < count; ++i) {
        const engine::Ref<engine::RectTransform>& rect = SplinePointsControllersList[static_cast<size_t>(i)];
        if (!rect) continue;
        const engine::Vector3 at = rect->position();
        // Only the position is set here; tangents are not recalculated.
        spline->SetPosition(i, {at.x, at.y, 0});
    }
}
