#pragma once
// The garage visit's screens with the HUD and the result screen in place;
// every other screen goes to the screens it wraps (the bidding screens, or
// the defaults that show nothing).

#include <memory>

#include "engine/core/Object.h"
#include "game/auction/GarageVisitStages.h"
#include "game/result/UI_GeneralUI.h"
#include "game/result/LuckySpinScreen.h"
#include "game/result/UI_ResultPanel.h"

class GarageResultScreens : public WrappedVisitScreens {
public:
    explicit GarageResultScreens(std::shared_ptr<GarageVisitScreens> inner) : WrappedVisitScreens(std::move(inner)) {}

    engine::Ref<UI_GeneralUI> GeneralUI;
    engine::Ref<UI_ResultPanel> resultPanel;
    engine::Ref<LuckySpinPrize> luckySpinMgr;  // the garage scene's spin manager

    engine::Routine GeneralUIRun() override;
    engine::Routine UpdateStorageIndexUI(int current, int count) override;
    engine::Routine RunAllPanels() override;
    engine::Routine ResultScreen(PlayerManager* players) override;
};
