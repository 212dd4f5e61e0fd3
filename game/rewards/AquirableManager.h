#pragma once
// Prices, rewards and their buttons.

#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/localisation/TextKeysRewards.h"
#include "game/core/services/AquirableService.h"

class AquirableManager : public PernamentSceneAbstractComponent, public AquirableService {
public:
    void AwakeInitialize() override;
    void StartInitialize() override {}

    static AquirableManager* instance;
    void OnDestroy() override;
    void RecalculateCurrentButtonAvailablility() override {}
    // Pays into the counter of `what` (no clamp, animated display); NONE pays nothing.
    void GettingReward(GameAquirableTypes what, int HowMuch) override;
};
