#pragma once
// The lucky spin as the result screen sees it: a screen whose routine may
// win a money prize, and the holder of the prize of the last spin. The
// rewards build both; the garage scene places them.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class LuckySpinPrize : public engine::Component {
public:
    int PriceWon = 0;  // the last spin's value; 0 when no spin was made or it won nothing
};

class LuckySpinScreen : public engine::Component {
public:
    // Ends when the screen has closed; the prize is then in luckySpingMgr->PriceWon.
    virtual engine::Routine SkippablePlayRoutine(LuckySpinPrize* luckySpingMgr, bool isFree) = 0;
};
