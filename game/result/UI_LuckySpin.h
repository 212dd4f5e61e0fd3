#pragma once
// The lucky spin as the result screen sees it: a routine that may win a
// money prize. This stand-in turns no wheel: it clears the last prize and
// awards a fixed one (scene data), free or not, so the rest of the screen
// runs as it will with the real wheel.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class LuckySpinManager {
public:
    int PriceWon = 0;  // cleared each time a spin starts
};

class UI_LuckySpin : public engine::Component {
public:
    int StandInPrize = 0;
    float StandInSeconds = 0.5f;  // how long the stand-in stays on screen
    int RunCount = 0;
    bool LastRunWasFree = false;

    virtual engine::Routine SkippablePlayRoutine(LuckySpinManager* luckySpingMgr, bool isFree);
};
