#pragma once
// Takes the player from the map to dumpster diving and back.

#include "game/core/PernamentSceneAbstractComponent.h"

class CityDumpsterConnector : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
