#pragma once
// Prices, rewards and their buttons.

#include "game/core/PernamentSceneAbstractComponent.h"

class AquirableManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override;
    void StartInitialize() override {}

    static AquirableManager* instance;
    void OnDestroy() override;
    void RecalculateCurrentButtonAvailablility() {}
};
