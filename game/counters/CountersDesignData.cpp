/*
 * Reads the counters' tuning from a JSON file and copies it onto the managers of the persistent
 * hub. Reading only fills a CountersDesignData; the managers see the values once ApplyTo runs.
 * ApplyTo skips those of its four managers that the hub lacks, so they have to exist by then to be
 * set up. It also links the level-up manager to the pawn shop and the league.
 */
#include "game/counters/CountersDesignData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/LevelUpManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"

using engine::DataRange;

CountersDesignData CountersDesignData::Read(engine::DataReader& r)
{
    CountersDesignData d;
    // Zero passes this range too; only negative caps are refused.
    const auto positive = DataRange<int>::AtLeast(0);
    d.MoneyMaxValue = r.Int("MoneyMaxValue", positive);
    d.DiamondsMaxValue = r.Int("DiamondsMaxValue", positive);
    d.EnergyMaxValue = r.Int("EnergyMaxValue", positive);
    d.EnergyAddMinutes = r.OptionalInt("EnergyAddMinutes", 0);
    d.EnergyRegeneration = r.Object<TimeBasedRepeatableSettings>("EnergyRegeneration", [](engine::DataReader& e) {
        TimeBasedRepeatableSettings s;
        s.repeatEvery = RepeatEvery::Minute;
        s.RepeatAtHour = e.OptionalInt("RepeatAtHour", 0, DataRange<int>(0, 1000));
        s.RepeatAtMinute = e.OptionalInt("RepeatAtMinute", 0, DataRange<int>(0, 59));
        s.RepeatAtSecond = e.OptionalInt("RepeatAtSecond", 0, DataRange<int>(0, 59));
        // Each part may be left out and then counts as 0, so an entry with none of them ends up
        // here as an error.
        if (s.EventRawTimespan() <= engine::TimeSpan::Zero()) e.Error("the period is zero");
        return s;
    });
    d.FirstLevelCompletionPoints = r.Int("FirstLevelCompletionPoints", DataRange<int>::AtLeast(1));
    // The range is that of a factor, not a percentage: 1.5 is accepted, 150 is not.
    d.NextLevelPointMultiplyerPercent = r.Float("NextLevelPointMultiplyerPercent", DataRange<float>(1.0f, 10.0f));
    d.LevelUpReward = r.Object<SomethingForSomethigSO>("LevelUpReward", &SomethingForSomethigSO::Read);
    d.FreePowerUpOffer = r.Object<SomethingForSomethigSO>("FreePowerUpOffer", &SomethingForSomethigSO::Read);
    return d;
}

void CountersDesignData::ApplyTo(PernamentScene& hub) const
{
    if (hub.moneyManager) hub.moneyManager->MaxValue = MoneyMaxValue;
    if (hub.diamondsManager) hub.diamondsManager->MaxValue = DiamondsMaxValue;
    if (EnergyManager* energy = hub.energyManager.get()) {
        energy->MaxValue = EnergyMaxValue;
        energy->addMinutes = EnergyAddMinutes;
        energy->timeBasedSettings = EnergyRegeneration;
    }
    if (LevelUpManager* levels = hub.levelUpManager.get()) {
        levels->FirstLevelCompletionPoints = FirstLevelCompletionPoints;
        levels->NextLevelPointMultiplyerPercent = NextLevelPointMultiplyerPercent;
        // Both are taken as the hub holds them at this moment, so they have to be set before
        // ApplyTo is called.
        levels->pawnShopManager = hub.pawnShopmanager;
        levels->leagueManager = hub.leagueManager;
    }
}

void LoadCountersDesignData(engine::DataRegistry& data)
{
    data.LoadFile<CountersDesignData>("counters/Counters.json", &CountersDesignData::Read);
}
