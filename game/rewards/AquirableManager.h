#pragma once
// Prices, rewards and their buttons.

#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/localisation/TextKeysRewards.h"

class AquirableManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override;
    void StartInitialize() override {}

    static AquirableManager* instance;
    void OnDestroy() override;
    void RecalculateCurrentButtonAvailablility() {}
    // Pays into the counter of `what` (no clamp, animated display); NONE pays nothing.
    void GettingReward(GameAquirableTypes what, int HowMuch);
};
