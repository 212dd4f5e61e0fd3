/*
 * Reads the lucky spin's tuning from JSON and returns it whole or not at all. Load hands Read to a
 * registry of its own, calls Finish, and only then looks the record up under "LuckySpin". A failed
 * load puts the built-in tuning in its place, so values from a faulty file are not mixed with
 * defaults.
 */
#include "game/rewards/LuckySpinDesignData.h"

#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

LuckySpinDesignData LuckySpinDesignData::Read(engine::DataReader& r)
{
    LuckySpinDesignData d;
    using engine::DataRange;
    d.SpinTime = r.Float("SpinTime", DataRange<float>(0.1f, 30.0f));
    d.HowManySpins = r.Int("HowManySpins", DataRange<int>(0, 50));
    d.WinBigPrice = r.Float("WinBigPrice", DataRange<float>(0, 1));
    d.BigPriceCount = r.Int("BigPriceCount", DataRange<int>::AtLeast(1));
    d.WinSmallPrice = r.Float("WinSmallPrice", DataRange<float>(0, 1));
    d.SmallPriceCount = r.Int("SmallPriceCount", DataRange<int>::AtLeast(1));
    d.CurrentInitialPrice = r.Int("CurrentInitialPrice", DataRange<int>(0, 1000000));
    d.SlotCount = r.Int("SlotCount", DataRange<int>(1, 36));
    // Equality is refused too: with 3 small and 2 big prizes the wheel needs at least 6 slots, one
    // of them without a prize.
    if (d.SlotCount <= d.SmallPriceCount + d.BigPriceCount)
        r.Error("SlotCount", "the wheel needs more slots than its " + std::to_string(d.SmallPriceCount + d.BigPriceCount) +
                                 " prizes, so that a spin can win nothing");
    d.SpinPrice = r.Object<SomethingForSomethigSO>("SpinPrice", &SomethingForSomethigSO::Read);
    d.EnabledSpinSpriteColor = r.Colour("EnabledSpinSpriteColor");
    d.DisabledSpinSpriteColor = r.Colour("DisabledSpinSpriteColor");
    return d;
}

LuckySpinDesignData LuckySpinDesignData::Load()
{
    engine::DataRegistry data;
    LoadLuckySpinDesignData(data);
    const bool ok = data.Finish();
    if (!ok) engine::Log::Error(data.ErrorReport() + "; the lucky spin keeps its built-in tuning");
    const auto* d = data.Find<LuckySpinDesignData>("LuckySpin");
    // Finding a record is not enough; Finish must have succeeded as well.
    if (d && ok) return *d;
    LuckySpinDesignData fallback;
    fallback.SpinPrice.NeedToWatchAd = 1;  // a bought spin costs one ad
    return fallback;
}

void LoadLuckySpinDesignData(engine::DataRegistry& data)
{
    data.LoadFile<LuckySpinDesignData>("rewards/LuckySpin.json", &LuckySpinDesignData::Read);
}
