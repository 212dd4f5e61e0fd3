// The lock of a city's page on the map the game builds: reached by finishing
// the city before it, paid with its price button, seen again after a restart.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Screen.h"
#include "game/city/UI_CityLock.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/counters/DiamondsManager.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "tests/city/CityWorld.h"
#include "tests/support/StoredSlot.h"

using Id = StorageLevelSO::LevelId;
using T = TutorialProgressGlobal;

namespace {
// A map built from the given save with a chosen diamond balance. City arguments are positions in
// MapCityData counted from zero, so Lock(2) is the lock of City_03. The default of 100 diamonds
// covers City_03's price of 40.
struct LockWorld : CityWorld {
    explicit LockWorld(const CitySavedData& saved, int diamonds = 100) : CityWorld(saved)
    {
        SetVisited({T::BiddingIntroduction, T::PowerUpsIntroduction, T::City01BossIntroduction, T::City01BossDefeated,
                    T::LeagueIntroduction});
        // The balance is written straight into the record once the scene exists, so the refresh
        // must follow this line and not come before it.
        Player().DimondsCount = diamonds;
        hub->diamondsManager->AddValue(0, true, true, 0);  // the buttons look at the balance again
    }
    PlayerSavedData& Player() { return *hub->saveLoadMgr->LastSavedData.PlayerSavedData; }
    UI_CityLock* Lock(size_t city) { return Map()->MapCityData[city]->ui_CityMap->cityLock.get(); }
    LevelController* First(size_t city) { return Map()->MapCityData[city]->LevelControllersList.front().get(); }
    // False both for a button that is hidden and for one that is shown but cannot be pressed. Look
    // tells the two apart, since it reads the lock and not the button.
    bool Pressable(size_t city)
    {
        UI_Button_Aquirable* button = Lock(city)->AquirableButton.get();
        return button->gameObject()->activeInHierarchy() && button->butonCtrl->Button->IsInteractable();
    }
    // Finishes the last level of `city`: the connector plays the arrival at the next one.
    void FinishCity(size_t city)
    {
        LevelController* last = Map()->MapCityData[city]->LevelControllersList.back().get();
        // Progress equal to the goal is enough for the level to count as finished. CheckProgress
        // then starts work that goes on over later frames, so callers run the world until the
        // connector is no longer busy.
        last->levelSaveableData->progress = last->StorageLevel->StorageGoal;
        Connector()->CheckProgress(Map()->MapCityData[city]->CitySoSettings, last->StorageLevel, last->levelSaveableData);
    }
    bool Blocked() const { return CityGlobalManager::instance->MapInputBlocker->activeSelf(); }
};

// The frame as the player sees it, left beside the test program.
void Screenshot(const std::string& name)
{
    engine::Screen::frame().Fill(engine::Color32(0, 0, 0, 255));
    engine::Screen::RunOverlayPasses(engine::Screen::frame());
    engine::HeadlessBackend shots((std::filesystem::current_path() / "city_screenshots").string());
    EXPECT_TRUE(shots.WriteScreenshot(engine::Screen::frame(), name));
}

// The look a lock shows: "off", "locked" or "reached".
std::string Look(UI_CityLock* lock)
{
    // Header and icon must agree for a clear answer. A header at scale 0.5, or a full header
    // without its icon, gives "between", so a half-played animation matches none of the expected
    // looks.
    if (!lock->gameObject()->activeInHierarchy()) return "off";
    const bool header = lock->LockedHeader->localScale().x > 0.99f && lock->LockedIcon->gameObject()->activeSelf();
    const bool hidden = lock->LockedHeader->localScale().x < 0.01f && !lock->LockedIcon->gameObject()->activeSelf();
    return header ? "locked" : hidden ? "reached" : "between";
}
} // namespace

TEST(UI_CityLock, AReachedCityOpensAtOnceWhenFreeAndWaitsForItsPriceOtherwise)
{
    struct Case {
        MapCityIndex from;
        size_t reached;
        bool priced;
    } cases[] = {
        {MapCityIndex::City_01, 1, false},  // City_02 is free
        {MapCityIndex::City_02, 2, true},   // City_03 asks for 40 diamonds
    };
    for (const Case& c : cases) {
        LockWorld w({c.from, {Id::Level_10, 0, false}, false});
        EXPECT_EQ(Look(w.Lock(c.reached)), "locked");
        EXPECT_FALSE(w.Pressable(c.reached)) << "a city not reached yet cannot be paid, however rich the player";
        w.FinishCity(c.reached - 1);
        // The arrival takes several seconds of animation. Waiting on the connector, with 15
        // seconds as the limit, keeps the test independent of their exact length.
        EXPECT_TRUE(w.world.RunUntil([&] { return !w.Connector()->Busy(); }, 15.0));
        EXPECT_EQ(w.Saved()->CityIndex, w.Map()->MapCityData[c.reached]->CityIndex);
        // A priced city is saved as current and locked together, which is the state the restart
        // test below starts from.
        EXPECT_EQ(w.Saved()->CityLocked, c.priced);
        EXPECT_TRUE(StoreHolds(*w.Saved()));
        EXPECT_EQ(Look(w.Lock(c.reached)), c.priced ? "reached" : "off");
        EXPECT_EQ(w.First(c.reached)->LevelUICtrl->buttonstate, c.priced ? ButtonState::Locked : ButtonState::Selected);
        EXPECT_EQ(w.Pressable(c.reached), c.priced);
        EXPECT_FALSE(w.Blocked());
    }
}

// The balance goes from 30 to 50 with the 20 added, and paying 40 leaves 10.
TEST(UI_CityLock, PayingSavesTheCityUnlockedWithThePriceBeforeTheAnimation)
{
    LockWorld w({MapCityIndex::City_02, {Id::Level_10, 0, false}, false}, 30);
    w.FinishCity(1);
    ASSERT_TRUE(w.world.RunUntil([&] { return !w.Connector()->Busy(); }, 15.0));
    EXPECT_FALSE(w.Pressable(2)) << "30 diamonds do not pay 40";
    w.hub->diamondsManager->AddValue(20, true, false, 0);
    ASSERT_TRUE(w.Pressable(2));

    // The world does not run between the two presses or before the checks that follow, so saving,
    // charging and blocking the input must all happen inside the first press.
    w.Lock(2)->AquirableButton->butonCtrl->Button->onClick.Invoke();
    w.Lock(2)->AquirableButton->butonCtrl->Button->onClick.Invoke();  // a second press takes nothing more
    EXPECT_EQ(w.Player().DimondsCount, 10);
    EXPECT_FALSE(w.Saved()->CityLocked);
    EXPECT_TRUE(StoreHolds(*w.Saved())) << "stored with the payment, before the animation";
    EXPECT_TRUE(StoreHolds(w.Player()));
    EXPECT_TRUE(w.Blocked()) << "no tap reaches the map while the city opens";
    EXPECT_TRUE(w.world.RunUntil([&] { return Look(w.Lock(2)) == "off"; }, 5.0));
    EXPECT_EQ(w.First(2)->LevelUICtrl->buttonstate, ButtonState::Selected);
    // The addresses are compared, not the values. If the level held a copy, its later progress
    // would miss the record that is saved.
    EXPECT_EQ(w.First(2)->levelSaveableData.get(), &w.Saved()->LastlevelData) << "one record for the first level";
    EXPECT_FALSE(w.Blocked());
    // Checked again after the animation, so a charge made at its end would show up as well.
    EXPECT_EQ(w.Player().DimondsCount, 10);
}

// The save names City_03 with its lock still on. 39 is one diamond short of the price, so the two
// balances test both sides of the limit while the lock's look stays the same.
TEST(UI_CityLock, ARestartShowsTheReachedButUnpaidLookWithItsFirstLevelCurrent)
{
    for (int diamonds : {100, 39}) {
        LockWorld w({MapCityIndex::City_03, {Id::Level_01, 0, false}, true}, diamonds);
        EXPECT_EQ(Look(w.Lock(2)), "reached");
        EXPECT_EQ(w.Pressable(2), diamonds >= 40) << diamonds;
        // Differs from the moment of arrival: there the first test expects Locked for the same
        // unpaid city, while a map built from the save shows the level as Selected.
        EXPECT_EQ(w.First(2)->LevelUICtrl->buttonstate, ButtonState::Selected);
        EXPECT_EQ(Look(w.Lock(3)), "locked");
        EXPECT_FALSE(w.Pressable(3));
        EXPECT_EQ(Look(w.Lock(1)), "off");
        if (diamonds < 40) continue;
        w.world.Step();
        Screenshot("city_reached_unpaid");
        // City_04 has not been reached, so its page gives the picture of the locked look.
        w.Map()->ui_AllCityParent->switchToCityImmediate(w.Map()->MapCityData[3].get());
        w.world.Step(2);
        Screenshot("city_locked");
    }
}

TEST(UI_CityLock, LeavingTheMapStopsAnUnlockAndFreesTheConnector)
{
    LockWorld w({MapCityIndex::City_02, {Id::Level_10, 0, false}, false});
    w.FinishCity(1);
    w.world.Run(0.8);  // the star has shown; the map slides on
    ASSERT_TRUE(w.Connector()->Busy());
    // The scene goes while the connector is still busy with it. After this line the test reads the
    // connector and the save, and no longer the map's own objects.
    engine::SceneManager::Get().UnloadSceneNow("_01_City_Main");
    w.world.Run(3.0);
    EXPECT_FALSE(w.Connector()->Busy());
    EXPECT_EQ(w.Saved()->CityIndex, MapCityIndex::City_03) << "the arrival was saved when it was judged";
}
