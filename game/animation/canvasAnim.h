#pragma once
// Developer helper: slides a rectangle out past an edge of another (or back
// to its anchored start) with Out Back easing; `test` plays it once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/AnimateRectTransformExtensions.h"

class canvasAnim : public engine::Component {
public:
    void Update() override;
    // UseOffset is not used: the component's useDefaultOffset decides.
    engine::Routine MovingRoutine(HideAnimTo hideTo, bool UseOffset);

    engine::Ref<engine::RectTransform> myRect;
    engine::Ref<engine::RectTransform> CornersRect;
    HideAnimTo hideTo = HideAnimTo::Left;
    engine::Rect TestRect;
    engine::Rect RealParentRect;
    bool test = false;
    bool useDefaultOffset = false;
    float inTime = 0.5f;
    // Filled only by editor drawing.
    float TestRectXMin = 0;
    float TestRectXMax = 0;
    float RealParentRectXMin = 0;
    float RealParentRectXMax = 0;
};
