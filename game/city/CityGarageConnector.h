#pragma once
// Takes the player from the map to a garage auction and back.

#include "game/core/PernamentSceneAbstractComponent.h"

class CityGarageConnector : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
