#pragma once
// Leagues. What the garage needs so far: the saved standing and the profit
// added to it; opponents, standings and prizes come with the league screens.

#include "engine/core/Object.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/core/services/LeagueService.h"

class LeagueManager : public PernamentSceneAbstractComponent, public LeagueService {
public:
    int LastIncrement = 0;

    void AwakeInitialize() override {}
    void StartInitialize() override {}

    // The saved record itself; null before the records are loaded.
    LeagueData* GetStoredleagueData() const override;
    // Added also when zero or negative; saves the league slot.
    void IncreaseLeagueProgress(int ProgressIncrement) override;

    // The league's countdown label: kept and shown at once; forgotten on disconnect.
    engine::Ref<UI_Panel_RemainingTimeShower> LeagueTimeShower;
    void ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes timeStamType) override;
    void DisconnectTimeShower(AllTimeStampTypes timeStamType) override;
    void RefreshTimeShower();
};
