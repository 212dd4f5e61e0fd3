#pragma once
// The small panel over the garage while the player collects a won unit: what
// he paid and the running value of what he has picked, each counted up.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimUiPanelOpenable.h"

class UI_CollectingItemsPanel : public engine::Component {
public:
    engine::Ref<AnimUiPanelOpenable> panelOpenable;
    engine::Ref<AnimUiPanelOpenable> panelValuePop;
    engine::Ref<engine::Text> BougntPriceText;
    engine::Ref<engine::Text> EstimatedPriceText;
    std::optional<engine::RoutineHandle> updateTextRoutine;
    std::optional<engine::RoutineHandle> boughtTextRoutine;

    void OnEnable() override;
    engine::RoutineHandle Open();
    engine::RoutineHandle Close();
    // A newer count replaces the running one.
    engine::RoutineHandle UpdateEstimatedPrice(float OldMoney, float NewMoney);
    engine::RoutineHandle UpdateBoughtPrice(float OldMoney, float NewMoney);

private:
    engine::RoutineHandle Count(std::optional<engine::RoutineHandle>& running, engine::Text* text, float from, float to);
};
