#pragma once
// The store panel's input: the kind of offer it selects first.

#include "game/core/localisation/TextKeysRewards.h"
#include "game/ui/PanelDataClass.h"

class ShopData : public PanelDataClass {
public:
    GameAquirableTypes ShopShowFirst = GameAquirableTypes::NONE;

    explicit ShopData(GameAquirableTypes _ShopShowFirst) : ShopShowFirst(_ShopShowFirst) {}
};
