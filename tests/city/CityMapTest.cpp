// The city map as the game builds it: the hub and the city scene from their
// builders, a saved city record, frames stepped by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/city/CityController.h"
#include "game/city/CityDesignData.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/CityMapManager.h"
#include "game/city/LevelController.h"
#include "game/city/LevelManager.h"
#include "game/city/UI_AllCityParent.h"
#include "game/city/UI_CityMap.h"
#include "game/core/SaveLoadManager.h"
#include "tests/city/CityWorld.h"

using Stage = CityController::CityStage;
using Id = StorageLevelSO::LevelId;

// The map stores no state per city: everything before the saved city counts as open and everything
// after it as locked. The saved lock flag matters just for the saved city itself.
TEST(CityMap, SavedCityDecidesEveryCitysState)
{
    struct Case {
        bool locked;
        Stage fourth;
    } cases[] = {{true, Stage::LockedPartialy}, {false, Stage::Unlocked}};
    for (const Case& c : cases) {
        CityWorld w({MapCityIndex::City_04, {Id::Level_01, 0, false}, c.locked});
        const auto& cities = w.Map()->MapCityData;
        ASSERT_EQ(cities.size(), 10u);
        for (size_t i = 0; i < cities.size(); ++i) {
            // City_04 has index 3, so indexes 0 to 2 are open, 3 follows the row and 4 to 9 are
            // locked.
            const Stage expected = i < 3 ? Stage::Unlocked : i == 3 ? c.fourth : Stage::Locked;
            EXPECT_EQ(cities[i]->cityStage, expected) << "city " << i + 1 << (c.locked ? " (saved locked)" : "");
            // The lock shows on a partly locked city as well as on a fully locked one.
            EXPECT_EQ(cities[i]->ui_CityMap->cityLock->gameObject()->activeSelf(), expected != Stage::Unlocked)
                << "lock of city " << i + 1;
        }
        // Compares addresses: changes made through the current city land in the save with no
        // copying back. The next line makes sure that its neighbour keeps a separate record.
        EXPECT_EQ(cities[3]->CitySaveableData.get(), w.Saved().get()) << "the current city holds the saved record itself";
        EXPECT_NE(cities[2]->CitySaveableData.get(), w.Saved().get());
        EXPECT_EQ(w.Map()->CurrentCity.get(), cities[3].get());
        // A page's position comes out of layout arithmetic, so it is compared within one unit.
        EXPECT_NEAR(w.PageX(cities[3].get()), w.ScreenCentreX(), 1.0f) << "the saved city's page is shown first";
    }
}

TEST(CityMap, ArrowsClampAtTheEndsAndTwoQuickPressesMoveTwoPages)
{
    CityWorld w({MapCityIndex::City_01, {Id::Level_01, 0, false}, false});
    CityMapManager* map = w.Map();
    const auto& cities = map->MapCityData;
    ASSERT_TRUE(w.Tap("PreviousCity"));
    // Two seconds let a page move come to rest, so the test sees where it ends and not where it is
    // passing.
    w.world.Run(2.0);
    EXPECT_EQ(map->CurrentCity.get(), cities[0].get()) << "no page before the first";
    ASSERT_TRUE(w.Tap("NextCity"));
    // The second press follows after a fifth of a second. It has to count from the page being
    // moved to, so two presses from index 0 end at 2.
    w.world.Run(0.2);
    ASSERT_TRUE(w.Tap("NextCity"));
    w.world.Run(2.0);
    EXPECT_EQ(map->CurrentCity.get(), cities[2].get());
    EXPECT_NEAR(w.PageX(cities[2].get()), w.ScreenCentreX(), 1.0f);
    // Starts at index 2, where seven moves reach the last page at 9. The other two have to be
    // absorbed there without wrapping round or running off the list.
    for (int i = 0; i < 9; ++i) {
        // Called directly instead of through the arrow, with time to settle after each call, so
        // this part tests the end of the list and not quick presses.
        map->MoveToNextAvailableCity();
        w.world.Run(1.2);
    }
    EXPECT_EQ(map->CurrentCity.get(), cities[9].get()) << "locked cities can be looked at, the last one is the end";
}

TEST(LevelMap, NumbersStarsAndStatesFollowTheSavedLevel)
{
    for (bool finished : {false, true}) {
        // City_03 Level_01 is 2 * 10 + 0 = 20 in the list and so number 21 on its button, which is
        // why 21 divides the map below.
        CityWorld w({MapCityIndex::City_03, {Id::Level_01, 0, finished}, false});
        const std::vector<LevelController*> levels = w.Levels();
        ASSERT_EQ(levels.size(), 100u);
        for (size_t i = 0; i < levels.size(); ++i) {
            UI_StoragePlace* place = levels[i]->LevelUICtrl.get();
            const int n = static_cast<int>(i) + 1;
            EXPECT_EQ(place->stageText->text(), std::to_string(n));
            // Finishing the saved level doesn't change the states: it stays selected and number 22
            // stays locked, because moving on is the connector's work and not the map's.
            const ButtonState expected = n < 21 ? ButtonState::Unlocked : n == 21 ? ButtonState::Selected : ButtonState::Locked;
            EXPECT_EQ(place->buttonstate, expected) << "level " << n;
            // The finished flag decides the star of the saved level alone; levels before it have
            // theirs either way.
            const bool star = n < 21 || (n == 21 && finished);
            // An exact comparison, since a map that has just been loaded sets the stars at their
            // end scale and doesn't grow them.
            EXPECT_EQ(place->StarScale(), star ? 1.0f : 0.0f) << "star of level " << n;
            if (n < 21) {
                // The save holds one level record, so those of earlier levels are filled in by the
                // map as finished, with their progress at the goal.
                EXPECT_TRUE(levels[i]->levelSaveableData->levelFinished);
                EXPECT_EQ(levels[i]->levelSaveableData->progress, levels[i]->StorageLevel->StorageGoal);
            }
        }
        // The level points into the saved city record, so progress written to it is already in the
        // data to be saved.
        EXPECT_EQ(levels[20]->levelSaveableData.get(), &w.Saved()->LastlevelData) << "the current level adopts the saved record";
        EXPECT_EQ(LevelManager::instance->CurrentLevel.get(), levels[20]);
    }
}

TEST(LevelMap, LookUpsInMapOrder)
{
    CityWorld w({MapCityIndex::City_01, {Id::Level_01, 0, false}, false});
    const std::vector<LevelController*> levels = w.Levels();
    const auto& cities = w.Map()->MapCityData;
    // Neighbours are found across city borders: the level before City_02's first, at index 10, is
    // City_01's last, at 9.
    EXPECT_EQ(LevelManager::GiveMePreviousLevel(levels[10]->StorageLevel, cities), levels[9]) << "City_02's first";
    // The two ends differ: before the first level there is a null, while the next of the last
    // level is that level itself. A caller that walks forward has to compare the result with where
    // it started.
    EXPECT_EQ(LevelManager::GiveMePreviousLevel(levels[0]->StorageLevel, cities), nullptr);
    EXPECT_EQ(LevelManager::GiveMeNextLevelController(levels[9]->StorageLevel, cities), levels[10]);
    EXPECT_EQ(LevelManager::GiveMeNextLevelController(levels[99]->StorageLevel, cities), levels[99]) << "the very last";
    // Cities follow the same rule as levels, so the last city is its own next.
    EXPECT_EQ(w.Map()->GiveMeNextCity(cities[9]->CitySoSettings), cities[9].get());
    EXPECT_EQ(w.Map()->GiveMeNextCity(cities[0]->CitySoSettings), cities[1].get());
}

TEST(LevelMap, SavedPlacesOutsideTheMapAreClampedWithALogLine)
{
    struct Case {
        const char* name;
        // Raw numbers from zero, as a save would hold them. City 12 is past the last index of 9,
        // and level 10 is one past Level_10, which is 9.
        int city, level;
        MapCityIndex cityAfter;
        Id levelAfter;
        const char* log;
    } cases[] = {
        {"city beyond the map", 12, 3, MapCityIndex::City_10, Id::Level_04, "is not on the map; clamped to City_10"},
        {"level beyond the city", 1, 10, MapCityIndex::City_02, Id::Level_10, "is not in City_02; clamped to Level_10"},
    };
    for (const Case& c : cases) {
        // Opened before the world is built, because the clamping and its log line happen while the
        // map starts.
        engine::LogCapture log;
        CityWorld w({static_cast<MapCityIndex>(c.city), {static_cast<Id>(c.level), 0, false}, false});
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
        // The corrected place is in the saved record itself and not just in what the map shows.
        // The part that was valid is kept: City 12 with level 3 becomes City_10, still at
        // Level_04.
        EXPECT_EQ(w.Saved()->CityIndex, c.cityAfter) << c.name;
        EXPECT_EQ(w.Saved()->LastlevelData.levelId, c.levelAfter) << c.name;
        int selected = 0, locked = 0;
        for (LevelController* level : w.Levels()) {
            // Each comparison adds 1 when true and 0 when false.
            selected += level->LevelUICtrl->buttonstate == ButtonState::Selected;
            locked += level->LevelUICtrl->buttonstate == ButtonState::Locked;
        }
        EXPECT_EQ(selected, 1) << c.name;
        // The current level's number counted from one. City_10 Level_04 gives 9 * 10 + 3 + 1 = 94
        // and leaves 6 locked; City_02 Level_10 gives 20 and leaves 80.
        const int current = static_cast<int>(c.cityAfter) * 10 + static_cast<int>(c.levelAfter) + 1;
        EXPECT_EQ(locked, 100 - current) << c.name << ": nothing after the current level comes up unlocked";
    }
}

TEST(LevelMap, AButtonWithoutItsLevelIsDisabled)
{
    engine::LogCapture log;
    // The tenth level is taken out before the map's first frame, since the levels are matched to
    // their buttons when the map starts.
    CityWorld w({MapCityIndex::City_01, {Id::Level_01, 0, false}, false},
                [](LevelManager& levels) { levels.AllLevels.erase(levels.AllLevels.begin() + 9); });
    const std::vector<LevelController*> levels = w.Levels();
    // The gap stays at its own button: the controller is still in the list, with no level, and the
    // one before it is untouched.
    EXPECT_EQ(levels[9]->StorageLevel, nullptr);
    EXPECT_FALSE(levels[9]->LevelUICtrl->myButton->IsInteractable());
    EXPECT_TRUE(levels[8]->LevelUICtrl->myButton->IsInteractable());
    EXPECT_TRUE(log.Contains("City_01 Level_10 has no level in the design data; its button is disabled"));
}

TEST(LevelMap, TapStartsTheFirstLessonsAtOnceAndOtherwiseOpensTheFacilityPanel)
{
    using T = TutorialProgressGlobal;
    // The first two rows are lessons still to be taught, so the tap goes straight to the auction.
    // The last two tap the same levels with the lesson already visited, so they get the panel.
    struct Case {
        std::vector<T> visited;
        int level;
        bool auction;
    } cases[] = {
        {{}, 1, true},
        {{T::BiddingIntroduction}, 2, true},
        {{T::BiddingIntroduction}, 1, false},
        {{T::BiddingIntroduction, T::PowerUpsIntroduction}, 2, false},
    };
    for (const Case& c : cases) {
        // The level number on the button counts from one and the saved id from zero, so button 2
        // needs id 1. The tapped level is the current one in each row.
        CityWorld w({MapCityIndex::City_01, {static_cast<Id>(c.level - 1), 0, false}, false});
        // Set after the map has started, so the tap has to read the milestones at that moment and
        // not a copy taken at start-up.
        w.SetVisited(c.visited);
        ASSERT_TRUE(w.Tap("Facility_" + std::to_string(c.level)));
        w.world.Step(2);
        EXPECT_EQ(w.Connector()->Busy(), c.auction) << "level " << c.level << ", " << c.visited.size() << " milestones";
        // The two outcomes exclude each other: an auction opens no panel, and a panel leaves the
        // connector idle.
        EXPECT_EQ(w.FacilityPanel() != nullptr, !c.auction) << "level " << c.level;
    }
}
