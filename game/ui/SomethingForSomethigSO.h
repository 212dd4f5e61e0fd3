#pragma once
// A price-and-reward record: what a button gives and how much, how many
// rewarded ads must be watched first, and the price in which counter.

#include "game/core/localisation/TextKeysRewards.h"
#include "game/ui/ButtonPresets.h"

namespace engine {
class DataReader;
}

struct SomethingForSomethigSO {
    GameAquirableTypes Getting = GameAquirableTypes::NONE;
    int howMuchGet = 0;
    int NeedToWatchAd = 0;  // 0: no ads; never negative
    GameTakeTypes Take = GameTakeTypes::NONE;
    int howMuchTake = 0;    // the price, a positive amount

    // A record as design data writes it; kinds by name or number, amounts not negative.
    static SomethingForSomethigSO Read(engine::DataReader& r);
};
