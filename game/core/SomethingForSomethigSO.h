#pragma once
// A price-and-reward record: what is got and how much, and how many ads
// must be watched for it.

#include "game/core/localisation/TextKeysRewards.h"

struct SomethingForSomethigSO {
    GameAquirableTypes Getting = GameAquirableTypes::NONE;
    int howMuchGet = 0;
    int NeedToWatchAd = 0;
};
