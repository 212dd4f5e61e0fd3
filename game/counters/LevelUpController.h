#pragma once
// The level bar: the level number, the points of the level over its
// threshold, and the bar's fill.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/counters/DataController.h"
#include "game/counters/LevelUpManager.h"

class LevelUpController : public DataController {
public:
    engine::Ref<engine::Text> CurrentLevelText;
    engine::Ref<engine::Slider> LevelUpProgressSlider;
    engine::Ref<AnimUiPanelOpenable> popPanelAnim;

    DataManagersTypes ConnectTo() const override { return DataManagersTypes::levelUpManager; }
    std::string GetString(int oldValue, int newValue, int MaxValue) override;

    void SetText(PlayerLevelUpData newValue, int MaxValue);
    // The points and the bar of the current level, the level number left as it is.
    void ShowPoints(int points, int MaxValue);
    // emptiesInto > 0: the level is gained, and the full bar shows 0 of that many points as it ends.
    engine::Routine AnimateSlider(PlayerLevelUpData oldValue, PlayerLevelUpData newValue, int MaxValue,
                                  int emptiesInto = 0);
    engine::Routine AnimateLevelText(PlayerLevelUpData oldValue, PlayerLevelUpData newValue);

private:
    static engine::Routine SliderRoutine(engine::Ref<LevelUpController> self, PlayerLevelUpData oldValue,
                                         PlayerLevelUpData newValue, int MaxValue, int emptiesInto);
    static engine::Routine LevelTextRoutine(engine::Ref<LevelUpController> self, PlayerLevelUpData oldValue,
                                            PlayerLevelUpData newValue);
};
