#pragma once
// What the counters ask of the acquirable service: pay a reward into a counter, and look again
// at which price buttons can be paid once a counter changed. The rewards layer implements it.

#include "game/core/localisation/TextKeysRewards.h"

class AquirableService {
public:
    virtual ~AquirableService() = default;
    virtual void RecalculateCurrentButtonAvailablility() = 0;
    // Pays into the counter of `what` (no clamp, animated display); NONE pays nothing.
    virtual void GettingReward(GameAquirableTypes what, int HowMuch) = 0;
};
