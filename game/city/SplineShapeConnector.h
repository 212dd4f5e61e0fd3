#pragma once
// Drives the spline of a city page's road: one point on each level button,
// in page order, its tangents smoothed from its neighbours.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/fx/SplineShape.h"
#include "engine/ui/RectTransform.h"

class SplineShapeConnector : public engine::Component {
public:
    engine::Ref<engine::SplineShape> mySplineShape;
    float ScaleFloat = 0.33f;  // a tangent's length, as a share of the shorter way to a neighbour
    std::vector<engine::Ref<engine::RectTransform>> SplinePointsControllersList;

    engine::Spline* mySpline() const { return mySplineShape ? &mySplineShape->spline : nullptr; }

    // A point at each rectangle's world position: linear at the ends, continuous between.
    void CreateInitialShape(std::vector<engine::Ref<engine::RectTransform>> rectangles);
    void AutoSmoothHandles();
    void ResetTangents(int pointIndex);
    // Every point back onto its rectangle (world x and y, z 0).
    void UpdateSplinePointsPositions();
};
