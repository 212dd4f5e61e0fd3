#pragma once
// The store panel's input: the kind of offer it selects first.

#include "game/core/localisation/TextKeysRewards.h"
#include "game/ui/PanelDataClass.h"

namespace engine {
class Component;
}

class ShopData : public PanelDataClass {
public:
    GameAquirableTypes ShopShowFirst = GameAquirableTypes::NONE;
    explicit ShopData(GameAquirableTypes _ShopShowFirst) : ShopShowFirst(_ShopShowFirst) {}
};

// Opens the store on that kind, as a routine of host that nothing waits on.
void OpenStoreOn(engine::Component* host, GameAquirableTypes first);
