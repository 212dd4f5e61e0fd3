/*
 * Drives the connector through its two jobs: the trip to the garage scene and back, and the
 * progress check that moves the saved city record on once a goal is met. The trip and refusal
 * tests use a bare CounterHub, while the tests that need levels build a CityWorld, set the
 * progress on a level's record and hand that record to CheckProgress. An unlock changes the save
 * at once but plays out over several frames, so those tests step the world until Busy() is false
 * before they read the map. Saving is watched from outside, through write counts, the PlayerPrefs
 * write log or a comparison with the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "game/city/CityGarageConnector.h"
#include "game/scenes/GameScenes.h"
#include "tests/city/CityWorld.h"
#include "tests/counters/CounterHub.h"
#include "tests/support/StoredSlot.h"

namespace {
// Builds a level that belongs to no map. The connector is handed its address, so the caller keeps
// the returned copy in a local for as long as the trip runs.
StorageLevelSO Level(StorageGoalType type, int goal)
{
    StorageLevelSO level;
    level.WhatToDo = type;
    level.StorageGoal = goal;
    level.StorageUnitsCount = 3;
    return level;
}

using Id = StorageLevelSO_LevelId;
using T = TutorialProgressGlobal;
} // namespace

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
    // Three non-null characters are the least and the most a trip accepts; with another list the
    // call would be refused before it reached the garage.
    city.Characters = {&a, &b, &c};
    // A change not yet in the store: the return saves the city.
    h.saves->LastSavedData.CurrentCityData->LastlevelData.progress += 7;
    // Proves that the store is behind before the trip, so the same comparison after it can succeed
    // only through a save made on the way.
    ASSERT_FALSE(StoreHolds(*h.saves->LastSavedData.CurrentCityData));
    engine::RoutineHandle trip = connector->OpenGarage(&city, &level, CityGarageConnector::SavedLevelOf(h.saves->LastSavedData.CurrentCityData));
    // True straight after the call, before a frame has been stepped, which is what lets the next
    // line test a second tap with no wait.
    EXPECT_TRUE(connector->InGarage());
    EXPECT_FALSE(connector->OpenGarage(&city, &level, {}).valid());  // a second tap does nothing
    // Both scene switches, each with its fade in and out.
    EXPECT_TRUE(h.world.RunUntil([&] { return !trip.IsRunning(); }, 10.0));
    EXPECT_FALSE(trip.IsRunning());
    EXPECT_FALSE(connector->InGarage());
    // The city is saved although the visit never ran: a garage that can't start still takes the
    // normal way back.
    EXPECT_TRUE(StoreHolds(*h.saves->LastSavedData.CurrentCityData));
    EXPECT_TRUE(log.Contains("has no GamePlayManager"));
}

TEST(CityGarageConnector, CityWithoutThreeOpponentsIsRefusedBeforeTheTrip)
{
    CounterHub h;
    CityGarageConnector* connector = h.hub->CityGarageConnector.get();
    ASSERT_TRUE(connector);
    // Kept as a copy of the name, because the active scene is asked for again after two seconds of
    // stepping.
    const std::string scene = engine::SceneManager::Get().GetActiveScene()->name();
    CharacterSO a, b, c;
    CitiesSO two, withHole, four;
    two.Characters = {&a, &b};
    withHole.Characters = {&a, nullptr, &c};
    four.Characters = {&a, &b, &c, &a};
    // Four ways to miss the rule: too few, the right count with a null among them, too many (with
    // one repeated), and no city at all. Counting entries alone would let the second one through.
    const CitiesSO* cities[] = {&two, &withHole, &four, nullptr};
    StorageLevelSO level = Level(StorageGoalType::EarnMoney, 1500);
    const int money = h.player().MoneyCount;
    for (const CitiesSO* city : cities) {
        // A new capture for each city, so the refusal logged for an earlier one can't satisfy the
        // check for this one.
        engine::LogCapture log;
        const size_t saves = CounterHub::SavesOf("CityData");
        EXPECT_FALSE(connector->OpenGarage(city, &level, {}).valid());
        EXPECT_FALSE(connector->InGarage());
        EXPECT_TRUE(log.Contains("The visit is refused"));
        // Gives a wrongly started trip time to show itself as a save or a scene switch; straight
        // after the call neither might have happened yet.
        h.Run(2.0);
        EXPECT_EQ(CounterHub::SavesOf("CityData"), saves);
        EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->name(), scene);
    }
    EXPECT_EQ(h.player().MoneyCount, money);
}

// After a visit the check reads the played level's record against its goal
// on the map the return rebuilt.
TEST(CityGarageConnector, ReachedGoalMovesTheSavedRecordOnToTheNextLevelOrCity)
{
    using M = MapCityIndex;
    // One row per kind of step: staying put, moving within a city, and crossing into the next city
    // with or without its lock. The lock follows the city reached, so Level_10 leads to an open
    // City_02 but to a locked City_03.
    struct Case {
        const char* name;
        M city;
        Id level;
        int belowGoal;  // the progress is the goal minus this
        M cityAfter;
        Id levelAfter;
        bool lockedAfter;
    } cases[] = {
        {"short of the goal", M::City_01, Id::Level_02, 1, M::City_01, Id::Level_02, false},
        {"goal reached", M::City_01, Id::Level_02, 0, M::City_01, Id::Level_03, false},
        {"beaten enough times", M::City_01, Id::Level_04, 0, M::City_01, Id::Level_05, false},
        {"into a free city", M::City_01, Id::Level_10, 0, M::City_02, Id::Level_01, false},
        {"into a priced city", M::City_02, Id::Level_10, 0, M::City_03, Id::Level_01, true},
    };
    for (const Case& c : cases) {
        CityWorld w({c.city, {c.level, 0, false}, false});
        w.SetVisited({T::BiddingIntroduction, T::PowerUpsIntroduction});
        // Cities and levels count from zero and a city has ten levels, so City_02 Level_10 is 1 *
        // 10 + 9 = 19, the twentieth entry of Levels().
        const int index = static_cast<int>(c.city) * 10 + static_cast<int>(c.level);
        LevelController* played = w.Levels()[size_t(index)];
        // The saved place is the played level, so this record is the saved record itself. With
        // belowGoal 0 the progress equals the goal exactly, which shows that reaching it is
        // enough; 1 leaves it just short.
        played->levelSaveableData->progress = played->StorageLevel->StorageGoal - c.belowGoal;
        // Counted after the world is built, so writes made during start-up don't pass for a save
        // by the check.
        const size_t saves = CounterHub::SavesOf("CityData");
        w.Connector()->CheckProgress(w.Map()->MapCityData[size_t(c.city)]->CitySoSettings, played->StorageLevel,
                                     played->levelSaveableData);
        // Decides what the rest of the loop expects: a row short of its goal must leave place,
        // save count and star as they were.
        const bool moved = c.belowGoal == 0;
        // Saved at once, whole: a quit now reopens the new place.
        EXPECT_EQ(w.Saved()->CityIndex, c.cityAfter) << c.name;
        EXPECT_EQ(w.Saved()->LastlevelData.levelId, c.levelAfter) << c.name;
        EXPECT_EQ(CounterHub::SavesOf("CityData") > saves, moved) << c.name;
        // The place is compared before and after this wait, because the unlock that plays out in
        // between must not move the record a second time.
        EXPECT_TRUE(w.world.RunUntil([&] { return !w.Connector()->Busy(); }, 10.0)) << c.name;
        EXPECT_EQ(w.Saved()->CityIndex, c.cityAfter) << c.name;
        EXPECT_EQ(w.Saved()->LastlevelData.levelId, c.levelAfter) << c.name;
        EXPECT_EQ(w.Saved()->LastlevelData.progress, moved ? 0 : played->levelSaveableData->progress) << c.name;
        EXPECT_FALSE(w.Saved()->LastlevelData.levelFinished) << c.name;
        EXPECT_EQ(w.Saved()->CityLocked, c.lockedAfter) << c.name;
        // The star grows while the unlock plays, so the test accepts a scale close to 1 instead of
        // the exact value.
        EXPECT_EQ(played->LevelUICtrl->StarScale() > 0.99f, moved) << c.name;
        if (!moved) continue;
        // The flat index crosses city borders by itself: after City_01 Level_10 at 9 comes City_02
        // Level_01 at 10.
        LevelController* next = w.Levels()[size_t(index + 1)];
        // Compares addresses, not values. The level and the save must share one record, or
        // progress made on the new level would not reach the save.
        EXPECT_EQ(next->levelSaveableData.get(), &w.Saved()->LastlevelData) << c.name << ": the next level adopts the record";
        EXPECT_EQ(next->LevelUICtrl->buttonstate, c.lockedAfter ? ButtonState::Locked : ButtonState::Selected) << c.name;
        EXPECT_EQ(w.Map()->CurrentCity->CityIndex, c.cityAfter) << c.name;
    }
}

TEST(CityGarageConnector, FinishedLevelsAndTheLastLevelUnlockNothingMore)
{
    // A replay of City_01's second level: its record is finished and the level after it is open.
    CityWorld w({MapCityIndex::City_01, {Id::Level_05, 100, false}, false});
    // Index 1 lies before the saved Level_05, so the map has filled its record as finished with
    // its progress at the goal. The check must go by that finished flag, since the goal alone
    // would count as reached again.
    LevelController* replayed = w.Levels()[1];
    const size_t saves = CounterHub::SavesOf("CityData");
    w.Connector()->CheckProgress(w.Map()->MapCityData[0]->CitySoSettings, replayed->StorageLevel, replayed->levelSaveableData);
    // Read without stepping a frame: a finished level must not even start an unlock.
    EXPECT_FALSE(w.Connector()->Busy());
    EXPECT_EQ(CounterHub::SavesOf("CityData"), saves);
    EXPECT_EQ(w.Saved()->LastlevelData.levelId, Id::Level_05);
    // The current level's own progress of 100 survives the check of another level.
    EXPECT_EQ(w.Saved()->LastlevelData.progress, 100);

    // The last level of the last city stays the current one, finished.
    CityWorld last({MapCityIndex::City_10, {Id::Level_10, 0, false}, false});
    // City_10 Level_10 is 9 * 10 + 9 = 99, the end of the map, with no level after it to move to.
    LevelController* end = last.Levels()[99];
    end->levelSaveableData->progress = end->StorageLevel->StorageGoal;
    last.Connector()->CheckProgress(last.Map()->MapCityData[9]->CitySoSettings, end->StorageLevel, end->levelSaveableData);
    EXPECT_TRUE(last.world.RunUntil([&] { return !last.Connector()->Busy(); }, 10.0));
    EXPECT_EQ(last.Saved()->CityIndex, MapCityIndex::City_10);
    EXPECT_EQ(last.Saved()->LastlevelData.levelId, Id::Level_10);
    // With nowhere to go, the record is marked finished instead of being reset for a next level.
    // That mark is what makes the second check below do nothing.
    EXPECT_TRUE(last.Saved()->LastlevelData.levelFinished);
    const size_t after = CounterHub::SavesOf("CityData");
    last.Connector()->CheckProgress(last.Map()->MapCityData[9]->CitySoSettings, end->StorageLevel, end->levelSaveableData);
    last.world.Run(2.0);
    EXPECT_EQ(CounterHub::SavesOf("CityData"), after) << "a later check of it does nothing";
}

TEST(CityGarageConnector, RequestsWhileAnUnlockRunsAreIgnored)
{
    CityWorld w({MapCityIndex::City_01, {Id::Level_03, 0, false}, false});
    w.SetVisited({T::BiddingIntroduction, T::PowerUpsIntroduction});
    LevelController* played = w.Levels()[2];
    played->levelSaveableData->progress = played->StorageLevel->StorageGoal;
    const CitiesSO* city = w.Map()->MapCityData[0]->CitySoSettings;
    w.Connector()->CheckProgress(city, played->StorageLevel, played->levelSaveableData);
    // An assert, because the rest of the test means something only while the first unlock is still
    // running; no frame may be stepped before the requests below.
    ASSERT_TRUE(w.Connector()->Busy());
    // Opened after the accepted check, so both messages looked for below come from the refused
    // requests.
    engine::LogCapture log;
    EXPECT_FALSE(w.Connector()->OpenGarage(city, w.Levels()[3]->StorageLevel, w.Levels()[3]->levelSaveableData).valid());
    LevelController* next = w.Levels()[3];
    // Puts the next level at its goal as well, so a second check that was let through or queued
    // would carry the record on to Level_05.
    next->levelSaveableData->progress = next->StorageLevel->StorageGoal;
    w.Connector()->CheckProgress(city, next->StorageLevel, next->levelSaveableData);
    EXPECT_TRUE(log.Contains("Open Garage ignored"));
    EXPECT_TRUE(log.Contains("Progress check ignored"));
    EXPECT_TRUE(w.world.RunUntil([&] { return !w.Connector()->Busy(); }, 10.0));
    EXPECT_EQ(w.Saved()->LastlevelData.levelId, Id::Level_04) << "one level further, not two";
}

TEST(CityGarageConnector, TheFirstTwoLevelsRecordTheirLessonsWonOrLost)
{
    // The City_02 row has the same level id as the first row but records nothing, so the city has
    // to be part of the decision and not just the level.
    struct Case {
        MapCityIndex city;
        Id level;
        std::vector<T> recorded;
    } cases[] = {
        {MapCityIndex::City_01, Id::Level_01, {T::BiddingIntroduction}},
        {MapCityIndex::City_01, Id::Level_02, {T::PowerUpsIntroduction}},
        {MapCityIndex::City_01, Id::Level_03, {}},
        {MapCityIndex::City_02, Id::Level_01, {}},
    };
    for (const Case& c : cases) {
        CityWorld w({MapCityIndex::City_01, {Id::Level_01, 0, false}, false});
        CitiesSO city;
        city.CityIndex = c.city;
        // The record passed in has no progress and isn't finished, as after a lost visit, and the
        // lesson is still recorded. The city is a bare local with nothing but its index set.
        w.Connector()->SaveLevelTutorialProgress(&city, LevelSaveableData(c.level, 0, false));
        // Compares the whole list, so an extra or repeated milestone fails as well as a missing
        // one.
        EXPECT_EQ(w.hub->saveLoadMgr->LastSavedData.TutorialProgressData->VisitedGlobalTutorials, c.recorded);
    }
}

// The boss of City_01 beaten, the pawn shop opens in the same run, and City_02
// finished, the league: each saved before its milestone, with its sound or burst.
TEST(CityGarageConnector, ReachingCity02And03SwitchesOnTheShopAndTheLeagueInPlay)
{
    CityWorld w({MapCityIndex::City_01, {Id::Level_10, 0, false}, false});
    w.SetVisited({T::BiddingIntroduction, T::PowerUpsIntroduction, T::City01BossIntroduction});
    // A reference into the hub's live data, so the lambdas below see what each unlock changes
    // without fetching it again.
    DataToSave& data = w.hub->saveLoadMgr->LastSavedData;
    // Both features must start switched off, or the later checks would pass without the connector
    // having done anything.
    ASSERT_FALSE(data.pawnShopData->pawnShopEnabled);
    ASSERT_EQ(data.leagueData->leagueState, LeagueState::DISABLED);
    auto visited = [&](T milestone) {
        const auto& list = data.TutorialProgressData->VisitedGlobalTutorials;
        return std::find(list.begin(), list.end(), milestone) != list.end();
    };
    // Index in the write log of the last write of `key`, or -1.
    auto lastWrite = [](const std::string& key) {
        const auto& log = PlayerPrefs::WriteLog();
        // Counts down with an unsigned index: the test happens before the decrement, so entry 0 is
        // still visited and an empty log ends the loop at once.
        for (size_t i = log.size(); i-- > 0;)
            if (log[i] == key) return static_cast<long>(i);
        // Typed as long to match the other return, since a lambda's deduced return type must be
        // the same in both places.
        return -1L;
    };
    // The steps share one world and depend on their order: the first leaves the save in City_02,
    // where the second begins.
    struct Step {
        size_t city;
        MapCityIndex reached;
        T milestone;
        std::function<bool()> switchedOn;
        const char* slot;
    } steps[] = {
        {0, MapCityIndex::City_02, T::City01BossDefeated,
         [&] { return data.pawnShopData->pawnShopEnabled && data.pawnShopData->PawnShopButtonState == PawnShopButtonState::ENABLEDALERT; },
         "pawnShopData"},
        {1, MapCityIndex::City_03, T::LeagueIntroduction,
         [&] { return data.leagueData->leagueState == LeagueState::FistTimeENABLED; }, "leagueData"},
    };
    for (const Step& s : steps) {
        const std::string name(MapCityIndexNames()[size_t(s.reached)].first);
        // Picks Level_10 of the step's city: 0 * 10 + 9 = 9, then 1 * 10 + 9 = 19.
        LevelController* last = w.Levels()[s.city * 10 + 9];
        last->levelSaveableData->progress = last->StorageLevel->StorageGoal;
        // Emptied for each step, because TutorialProgress is written in both and an entry from the
        // first would upset the order measured in the second.
        PlayerPrefs::WriteLog().clear();
        w.Connector()->CheckProgress(w.Map()->MapCityData[s.city]->CitySoSettings, last->StorageLevel, last->levelSaveableData);
        EXPECT_TRUE(w.world.RunUntil([&] { return !w.Connector()->Busy(); }, 20.0)) << name;
        EXPECT_EQ(w.Saved()->CityIndex, s.reached) << name;
        EXPECT_TRUE(s.switchedOn()) << name;
        EXPECT_TRUE(visited(s.milestone)) << name;
        // Positions in this step's log, where a later write has the larger index. A log of
        // pawnShopData then TutorialProgress gives 0 and 1. As the slot must be at 0 or above, the
        // less-than also fails when the milestone was never written, since that gives -1.
        const long switched = lastWrite(s.slot), recorded = lastWrite("TutorialProgress");
        EXPECT_GE(switched, 0) << name << ": saved";
        EXPECT_LT(switched, recorded) << name << ": saved before its milestone";
    }
    // Counted over both steps, so the league must not play the shop's sound again.
    EXPECT_EQ(CounterHub::Plays(CounterHub::ClipsOf(SoundFxTypes::UnlockItem).front()), 1u) << "the shop's celebration";
    // Neither the shop nor the league waits for a restart.
    EXPECT_TRUE(StoreHolds(*data.pawnShopData));
    // Compares the final state with the store, which would expose a change made after the last
    // write of the slot.
    EXPECT_TRUE(StoreHolds(*data.leagueData));
}
