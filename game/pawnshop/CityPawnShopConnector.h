#pragma once
// Takes the player from the map to the pawn shop and back.

#include "game/core/PernamentSceneAbstractComponent.h"

class CityPawnShopConnector : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
