#pragma once
// The row of city pages: moves it so that one page sits on the screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

class CityController;
class UI_CityMap;

class UI_AllCityParent : public engine::Component {
public:
    float MoveSpeed = 1.0f;  // seconds of an animated page move
    engine::Ref<engine::RectTransform> CityParentGlobal;
    engine::Ref<engine::RectTransform> CityGroupMover;
    std::vector<engine::Ref<UI_CityMap>> AllGlobalPanles;

    void Awake() override;
    // Pages far off the screen are not drawn.
    void LateUpdate() override;

    void switchToCityImmediate(CityController* city);
    engine::Routine switchToCity(engine::Ref<CityController> city);
    float TargetXOf(CityController* city) const;
};
