#pragma once
// A power-up button of the bidding bar: the count, the look of being usable
// or not (the icons fade to 0.8), a pop whenever a check finds it usable, and
// a buy-more button that opens the store at that power-up.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/counters/DataControllerAquirable.h"
#include "game/core/localisation/TextKeysRewards.h"
#include "game/ui/AnimUiPanelOpenable.h"

class UI_PowerUp_button_Controller : public DataControllerAquirable {
public:
    static constexpr float UnavailableAlpha = 0.8f;

    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::CanvasGroup> IconsCanvasGroup;
    engine::Ref<AnimUiPanelOpenable> openablePanel;
    DataManagersTypes ConnectToManager = DataManagersTypes::powerUpApprisalManager;
    engine::RoutineHandle AnimRotine;

    DataManagersTypes ConnectTo() const override { return ConnectToManager; }
    void SetBuyMoreButtonEvent() override;

    void SetAvailability(bool isAvailable);
    void PlayPanelAnim(bool isAvailable);
    engine::Routine PlayRoutine(bool isAvailable);

    // What the store shows first for a manager type; NONE for a type that is no power-up.
    static GameAquirableTypes ShopShowFirstFor(DataManagersTypes type);

private:
    static engine::Routine PopRoutine(engine::Ref<UI_PowerUp_button_Controller> self, bool isAvailable);
};
