#pragma once
// Every item, the item pools and the found-item bookkeeping.

#include "game/core/PernamentSceneAbstractComponent.h"

class ItemsDistributionManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
