#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/city/CityGarageConnector.h"
#include "game/scenes/GameScenes.h"
#include "tests/counters/CounterHub.h"
#include "tests/support/StoredSlot.h"

namespace {
StorageLevelSO Level(StorageGoalType type, int goal)
{
    StorageLevelSO level;
    level.WhatToDo = type;
    level.StorageGoal = goal;
    level.StorageUnitsCount = 3;
    return level;
}

using Id = StorageLevelSO_LevelId;
} // namespace

TEST(CityGarageConnector, ReachedGoalMovesOnToTheNextLevelOrCity)
{
    struct Case {
        const char* name;
        CitySavedData before;
        StorageLevelSO level;
        bool movedOn;
        CitySavedData after;
    } cases[] = {
        {"short of the goal", {MapCityIndex::City_01, {Id::Level_02, 1499, false}, false},
         Level(StorageGoalType::EarnMoney, 1500), false, {MapCityIndex::City_01, {Id::Level_02, 1499, false}, false}},
        {"goal reached", {MapCityIndex::City_01, {Id::Level_02, 1500, false}, false},
         Level(StorageGoalType::EarnMoney, 1500), true, {MapCityIndex::City_01, {Id::Level_03, 0, false}, false}},
        {"beaten enough times", {MapCityIndex::City_02, {Id::Level_05, 3, false}, false},
         Level(StorageGoalType::BeatOpponent, 3), true, {MapCityIndex::City_02, {Id::Level_06, 0, false}, false}},
        {"last level opens the next city locked", {MapCityIndex::City_02, {Id::Level_10, 9000, false}, false},
         Level(StorageGoalType::EarnMoney, 5000), true, {MapCityIndex::City_03, {Id::Level_01, 0, false}, true}},
        {"last level of the last city stays passed", {MapCityIndex::City_10, {Id::Level_10, 9000, false}, false},
         Level(StorageGoalType::EarnMoney, 5000), true, {MapCityIndex::City_10, {Id::Level_10, 9000, true}, false}},
        {"no goal", {MapCityIndex::City_01, {Id::Level_01, 0, false}, false}, Level(StorageGoalType::NONE, 0), false,
         {MapCityIndex::City_01, {Id::Level_01, 0, false}, false}},
    };
    for (Case& c : cases) {
        CitySavedData city = c.before;
        EXPECT_EQ(CityGarageConnector::CheckLevelProgress(city, &c.level), c.movedOn) << c.name;
        EXPECT_EQ(city.CityIndex, c.after.CityIndex) << c.name;
        EXPECT_EQ(city.CityLocked, c.after.CityLocked) << c.name;
        EXPECT_EQ(city.LastlevelData.levelId, c.after.LastlevelData.levelId) << c.name;
        EXPECT_EQ(city.LastlevelData.progress, c.after.LastlevelData.progress) << c.name;
        EXPECT_EQ(city.LastlevelData.levelFinished, c.after.LastlevelData.levelFinished) << c.name;
    }
}

TEST(CityGarageConnector, GarageWithoutAVisitLogsAndReturnsWithTheCitySaved)
{
    CounterHub h;
    // A garage scene with nothing in it but what every scene carries: no visit to run.
    engine::SceneManager::Get().Register("_03_Garage", BuildGarageScene);
    CityGarageConnector* connector = h.hub->CityGarageConnector.get();
    ASSERT_TRUE(connector);
    engine::LogCapture log;
    StorageLevelSO level = Level(StorageGoalType::EarnMoney, 1500);
    CharacterSO a, b, c;
    CitiesSO city;
    city.Characters = {&a, &b, &c};
    // A change not yet in the store: the return saves the city.
    h.saves->LastSavedData.CurrentCityData->LastlevelData.progress += 7;
    ASSERT_FALSE(StoreHolds(*h.saves->LastSavedData.CurrentCityData));
    engine::RoutineHandle trip = connector->OpenGarage(&city, &level, h.saves->LastSavedData.CurrentCityData->LastlevelData);
    EXPECT_TRUE(connector->InGarage());
    EXPECT_FALSE(connector->OpenGarage(&city, &level, {}).valid());  // a second tap does nothing
    // Both scene switches, each with its fade in and out.
    EXPECT_TRUE(h.world.RunUntil([&] { return !trip.IsRunning(); }, 10.0));
    EXPECT_FALSE(trip.IsRunning());
    EXPECT_FALSE(connector->InGarage());
    EXPECT_TRUE(StoreHolds(*h.saves->LastSavedData.CurrentCityData));
    EXPECT_TRUE(log.Contains("has no GamePlayManager"));
}

TEST(CityGarageConnector, CityWithoutThreeOpponentsIsRefusedBeforeTheTrip)
{
    CounterHub h;
    CityGarageConnector* connector = h.hub->CityGarageConnector.get();
    ASSERT_TRUE(connector);
    const std::string scene = engine::SceneManager::Get().GetActiveScene()->name();
    CharacterSO a, b, c;
    CitiesSO two, withHole, four;
    two.Characters = {&a, &b};
    withHole.Characters = {&a, nullptr, &c};
    four.Characters = {&a, &b, &c, &a};
    const CitiesSO* cities[] = {&two, &withHole, &four, nullptr};
    StorageLevelSO level = Level(StorageGoalType::EarnMoney, 1500);
    const int money = h.player().MoneyCount;
    for (const CitiesSO* city : cities) {
        engine::LogCapture log;
        const size_t saves = CounterHub::SavesOf("CityData");
        EXPECT_FALSE(connector->OpenGarage(city, &level, {}).valid());
        EXPECT_FALSE(connector->InGarage());
        EXPECT_TRUE(log.Contains("The visit is refused"));
        h.Run(2.0);
        EXPECT_EQ(CounterHub::SavesOf("CityData"), saves);
        EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->name(), scene);
    }
    EXPECT_EQ(h.player().MoneyCount, money);
}
