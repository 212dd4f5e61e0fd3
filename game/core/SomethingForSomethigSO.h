#pragma once
// A price-and-reward record: what is got and how much, how many ads must be
// watched for it, and which counter pays what price.

#include "game/core/localisation/TextKeysRewards.h"
#include "game/core/GameTakeTypes.h"

struct SomethingForSomethigSO {
    GameAquirableTypes Getting = GameAquirableTypes::NONE;
    int howMuchGet = 0;
    int NeedToWatchAd = 0;
    GameTakeTypes Take = GameTakeTypes::NONE;
    int howMuchTake = 0;
};
