#pragma once
// The row of city pages: moves it so that one page sits on the screen.

#include <optional>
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

    std::optional<engine::RoutineHandle> UpdateSplineShapeRoutine;  // the running road refresh

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Pages far off the screen are not drawn; a new size of the row refits the roads.
    void LateUpdate() override;
    // The row got a new size or the screen turned: every page's road follows its buttons again.
    void UpdateSplineShapeAndFitter();

    void switchToCityImmediate(CityController* city);
    engine::Routine switchToCity(engine::Ref<CityController> city);
    float TargetXOf(CityController* city) const;

private:
    static engine::Routine RefreshRoads(engine::Ref<UI_AllCityParent> self);
    static engine::Routine SubscribeLater(engine::Ref<UI_AllCityParent> self);
    void Subscribe();
    int orientationListener_ = 0;
    engine::Vector2 lastSize_{-1, -1};
};
