#pragma once
// Ads placements.

#include "game/core/PernamentSceneAbstractComponent.h"

class AdsManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
