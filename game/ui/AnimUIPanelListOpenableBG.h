#pragma once
// Opens a background and then several rectangles one after another (the
// lucky spin); closes them in reverse. Fixed durations, game time.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class AnimUIPanelListOpenableBG : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    std::vector<engine::Ref<engine::RectTransform>> PanelRectList;

    engine::RoutineHandle PlayIn();
    engine::RoutineHandle PlayOut();

    void OnEnable() override;

private:
    engine::Routine OpenRoutine();
    engine::Routine CloseRoutine();
    static engine::Routine Staggered(engine::Ref<AnimUIPanelListOpenableBG> self, bool shrink);
};
