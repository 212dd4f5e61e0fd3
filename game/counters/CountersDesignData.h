#pragma once
// The tuning of the counters: data/counters/Counters.json, read once at
// start-up and handed to the hub's money, diamond, energy and level-up
// managers.

#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/ui/SomethingForSomethigSO.h"

namespace engine {
class DataReader;
class DataRegistry;
} // namespace engine

class PernamentScene;

struct CountersDesignData {
    int MoneyMaxValue = 0;
    int DiamondsMaxValue = 0;
    int EnergyMaxValue = 30;
    int EnergyAddMinutes = 0;
    TimeBasedRepeatableSettings EnergyRegeneration;
    int FirstLevelCompletionPoints = 2000;
    float NextLevelPointMultiplyerPercent = 1.2f;
    SomethingForSomethigSO LevelUpReward;
    SomethingForSomethigSO FreePowerUpOffer;  // the price-and-reward record of the visit's free power-up

    static CountersDesignData Read(engine::DataReader& r);
    void ApplyTo(PernamentScene& hub) const;
};

// Reads the file into the registry (record "Counters").
void LoadCountersDesignData(engine::DataRegistry& data);
