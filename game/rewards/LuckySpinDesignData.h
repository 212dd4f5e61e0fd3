#pragma once
// The tuning of the lucky spin: data/rewards/LuckySpin.json, read when the
// garage scene is built.

#include "engine/core/Math.h"
#include "game/ui/SomethingForSomethigSO.h"

namespace engine {
class DataReader;
class DataRegistry;
} // namespace engine

struct LuckySpinDesignData {
    float SpinTime = 4;
    int HowManySpins = 4;
    float WinBigPrice = 0.2f;
    int BigPriceCount = 2;
    float WinSmallPrice = 0.3f;
    int SmallPriceCount = 3;
    int CurrentInitialPrice = 100;
    int SlotCount = 10;
    SomethingForSomethigSO SpinPrice;  // what a bought spin costs
    engine::Color EnabledSpinSpriteColor{0.24f, 0.71f, 0.33f, 1};
    engine::Color DisabledSpinSpriteColor{0.55f, 0.55f, 0.55f, 1};

    // The wheel must hold more slots than prizes and a slot of each kind.
    static LuckySpinDesignData Read(engine::DataReader& r);
    // The file's record; the defaults above, with a log line, when it is missing or faulty.
    static LuckySpinDesignData Load();
};

void LoadLuckySpinDesignData(engine::DataRegistry& data);
