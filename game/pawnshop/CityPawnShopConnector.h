#pragma once
// Takes the player from the map to the pawn shop and back: switches to the
// shop's scene, waits while the player uses the shop, and switches back. The
// trip runs on this long-lived manager, so it outlives both scenes.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/PernamentSceneAbstractComponent.h"

class CityPawnShopConnector : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}

    // A second tap while a trip runs starts nothing.
    engine::RoutineHandle GotoPawnShop();
    bool InPawnShop() const { return inShop_; }

private:
    static engine::Routine SwitchToPawnshopAndBack(engine::Ref<CityPawnShopConnector> self);
    bool inShop_ = false;
};
