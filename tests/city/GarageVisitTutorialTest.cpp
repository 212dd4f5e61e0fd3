// A whole garage visit of the game as built: the menu with the persistent
// hub, the city connector's trip to the garage scene and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/auction/AuctionDesignData.h"
#include "game/auction/BiddingManager.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/PlayerManager.h"
#include "game/city/CityGarageConnector.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameSetup.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageDesignData.h"
#include "tests/support/GameWorld.h"

namespace {

engine::GameObject* FindActive(engine::GameObject* go, const std::string& name)
{
    if (!go->activeInHierarchy()) return nullptr;
    engine::GameObject* found = go->name == name ? go : nullptr;
    for (const auto& child : go->children())
        if (engine::GameObject* hit = FindActive(child.get(), name)) found = hit;
    return found;
}

// Taps the named button when it shows and takes taps, as a player would.
bool TapIfShown(const std::string& name)
{
    for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
        for (const auto& root : scene->roots())
            if (engine::GameObject* hit = FindActive(root.get(), name)) {
                auto* button = hit->GetComponent<engine::Button>();
                if (button && button->IsInteractable()) return engine::EventSystem::Get().TapObject(hit) != nullptr;
            }
    return false;
}

// While a won unit is collected its items are tapped one by one, as a player would.
bool Collecting()
{
    StorageItemStageController* stages = StorageItemStageController::instance;
    return stages && stages->itemClickableStage == ItemClickableStage::PickingObject;
}

// The game from its menu, as a player starts it: the menu brings the hub.
PernamentScene* StartAtTheMenu(test_support::GameWorld& world)
{
    engine::Log::SetQuiet(true);
    engine::Screen::SetSize(540, 960);
    engine::Device::SetScreenSize(540, 960);
    world.Load("_00_MainMenu");
    world.Step(3);
    return PernamentScene::instance;
}

struct Visit {
    std::vector<int> targets;
    std::vector<std::string> sales;  // who bought each unit, in order
    std::vector<TutorialProgressGlobal> visitedAfter;
    size_t tutorialSaves = 0;
    bool ended = false;
};

// The player's part in the auctions, asked every few frames.
using Bidding = std::function<void()>;
void AlwaysBid() { TapIfShown("Bid"); }
void NeverBid() {}

// One visit of City_01's facility from a store whose visited milestones are given.
Visit PlayVisit(std::vector<TutorialProgressGlobal> visited, const Bidding& bid)
{
    test_support::GameWorld world;
    PernamentScene* hub = StartAtTheMenu(world);
    engine::Engine& engine = world.engine;
    Visit v;
    if (!hub) return v;
    DataToSave& saved = hub->saveLoadMgr->LastSavedData;
    saved.TutorialProgressData->VisitedGlobalTutorials = visited;
    saved.PlayerSavedData->MoneyCount = 100000;
    const CitiesSO* city = GameItemData().Cities().front();

    engine::LogCapture log;
    const size_t savesBefore = std::count(PlayerPrefs::WriteLog().begin(), PlayerPrefs::WriteLog().end(), "TutorialProgress");
    engine::RoutineHandle trip =
        hub->CityGarageConnector->OpenGarage(city, GameAuctionData().SampleLevel, CityGarageConnector::SavedLevelOf(saved.CurrentCityData));
    for (int frame = 0; frame < 40000 && trip.IsRunning(); ++frame) {
        engine.Step(0.05);
        if (frame % 10 != 0) continue;
        TapIfShown("Start");
        TapIfShown("CloseButton");  // the free power-up offer of a visit past the lessons
        TapIfShown("OkButton");
        TapIfShown("SpinButton");        // a free lucky spin on the result screen,
        TapIfShown("ExitButtonParent");  // then leaving it at its offer
        bid();
        if (Collecting()) {
            TapObjectByName("StorageObjectParent");
            TapObjectByName("UnboxingIcon");
        }
        TapIfShown("ValueOkButton");
        TapIfShown("ProgressButton");  // the findings
        TapIfShown("FoundRareOkButton");      // a special find's panel,
        TapIfShown("CollectionClaimButton");  // a completed collection's reward
        TapIfShown("CollectionOkButton");     // or one it only touched
    }
    v.ended = !trip.IsRunning();
    for (const std::string& line : log.Lines())
        if (auto at = line.find("Unit items aim at "); at != std::string::npos)
            v.targets.push_back(std::stoi(line.substr(at + 18)));
        else if (auto sold = line.find("Unit sold to "); sold != std::string::npos)
            v.sales.push_back(line.substr(sold + 13, line.find(" for ", sold) - sold - 13));
    v.visitedAfter = saved.TutorialProgressData->VisitedGlobalTutorials;
    v.tutorialSaves =
        std::count(PlayerPrefs::WriteLog().begin(), PlayerPrefs::WriteLog().end(), "TutorialProgress") - savesBefore;
    engine::SceneManager::Get().Clear();
    engine::Log::SetQuiet(false);
    engine::Device::Reset();
    return v;
}

using T = TutorialProgressGlobal;

} // namespace

// With the lessons behind him, every unit of a City_01 visit aims at a value
// in the city's price range.
TEST(GarageVisitTutorial, AfterTheLessonsEveryUnitAimsInsideTheCitysPriceRange)
{
    const CitiesSO* city = GameItemData().Cities().front();
    ASSERT_EQ(city->CityIndex, MapCityIndex::City_01);
    const Visit v = PlayVisit({T::BiddingIntroduction, T::PowerUpsIntroduction, T::City01BossIntroduction}, NeverBid);
    ASSERT_TRUE(v.ended);
    ASSERT_EQ(v.targets.size(), 3u);
    for (int target : v.targets) {
        EXPECT_GE(target, city->MinPrice);
        EXPECT_LT(target, city->MaxPrice);
    }
    EXPECT_EQ(v.tutorialSaves, 0u);
}

// A new player's first visit is the bidding lesson: its units aim at the
// lesson's value, and the lesson is recorded and saved when the visit ends,
// so the next visit teaches the power-ups; back in the city after that one the
// boss is introduced (no scene authors those lessons yet, so they pass at once).
TEST(GarageVisitTutorial, TheFirstVisitAimsAtTheLessonsValueAndRecordsTheLesson)
{
    const Visit v = PlayVisit({}, AlwaysBid);
    ASSERT_TRUE(v.ended);
    ASSERT_FALSE(v.targets.empty());
    EXPECT_EQ(v.targets[0], 1010);
    EXPECT_EQ(v.visitedAfter, std::vector<T>{T::BiddingIntroduction});
    EXPECT_EQ(v.tutorialSaves, 1u);

    const Visit second = PlayVisit({T::BiddingIntroduction}, AlwaysBid);
    ASSERT_TRUE(second.ended);
    ASSERT_EQ(second.targets.size(), 3u);
    EXPECT_EQ(second.targets[0], 925);
    EXPECT_EQ(second.targets[1], 1050);
    EXPECT_EQ(second.visitedAfter,
              (std::vector<T>{T::BiddingIntroduction, T::PowerUpsIntroduction, T::City01BossIntroduction}));
}

// The power-up lesson holds an opponent's winning bid for as long as the
// player could outbid him, but not once he has passed (his bidding bar is
// gone): the opponents finish that unit among themselves and the visit ends.
TEST(GarageVisitTutorial, APassInThePowerUpLessonLetsTheOpponentsTakeTheUnit)
{
    const Visit v = PlayVisit({T::BiddingIntroduction}, [] {
        BiddingManager* auction = GamePlayManager::instance ? GamePlayManager::instance->BiddingMgr.get() : nullptr;
        if (!auction) return;
        if (GamePlayManager::instance->CurrentStorageIndexForTutorial < 2) return AlwaysBid();
        const Player* last = auction->CurrentPersonWithLastOffer;
        if (last && last != auction->playerManager->ReturnMyself()) TapIfShown("Pass");
    });
    ASSERT_TRUE(v.ended) << "the auction of the unit passed on never ends";
    ASSERT_EQ(v.sales.size(), 3u);
    EXPECT_EQ(v.sales[0], "the player");
    EXPECT_EQ(v.sales[1], "the player");
    EXPECT_NE(v.sales[2], "the player");
}

// The garage's pause button holds game time until its resume button: the
// visit's game-time waits stand still meanwhile.
TEST(GarageVisitPause, PauseStopsGameTimeUntilResume)
{
    test_support::GameWorld world;
    PernamentScene* hub = StartAtTheMenu(world);
    engine::Engine& engine = world.engine;
    ASSERT_TRUE(hub);
    DataToSave& saved = hub->saveLoadMgr->LastSavedData;
    engine::RoutineHandle trip = hub->CityGarageConnector->OpenGarage(
        GameItemData().Cities().front(), GameAuctionData().SampleLevel, CityGarageConnector::SavedLevelOf(saved.CurrentCityData));
    bool paused = false;
    for (int frame = 0; frame < 2000 && !paused; ++frame) {
        engine.Step(0.05);
        if (frame % 10 == 0) TapIfShown("Start");
        paused = frame > 400 && TapIfShown("PauseButton");
    }
    ASSERT_TRUE(paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float gameTime = engine::Time::time();
    engine.StepFrames(100, 0.05);
    EXPECT_EQ(engine::Time::time(), gameTime);
    ASSERT_TRUE(TapIfShown("ResumeButton"));
    engine.StepFrames(20, 0.05);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(engine::Time::time(), gameTime);
    EXPECT_TRUE(trip.IsRunning());
    engine::SceneManager::Get().Clear();
    EXPECT_EQ(engine::Time::activeHolds(), 0) << "leaving the garage gives game time back";
    engine::Log::SetQuiet(false);
    engine::Device::Reset();
}
