// The facility panel's special-auction page, opened as a special auction's
// map button opens it, on the map the game builds.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/city/TimeBasedAuctionController.h"
#include "game/city/UI_Panel_Facility.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TimeStampManager.h"
#include "game/storage/SpecialAuctionSO.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_PanelSpawner.h"
#include "tests/city/CityWorld.h"
#include "tests/support/StoredSlot.h"

namespace {
// A missing label or text reads as an empty string, so it fails as a plain mismatch and does not
// crash the test.
std::string TextOf(const engine::Ref<LocalizedTextmeshProInRuntime>& label)
{
    return label && label->thisText ? label->thisText->text() : "";
}

// The frame as the player sees it, left beside the test program.
void Screenshot(const std::string& name)
{
    engine::Screen::frame().Fill(engine::Color32(0, 0, 0, 255));
    engine::Screen::RunOverlayPasses(engine::Screen::frame());
    engine::HeadlessBackend shots((std::filesystem::current_path() / "city_screenshots").string());
    // The test fails if the picture cannot be written, but its content is compared with nothing;
    // it is there to be looked at.
    EXPECT_TRUE(shots.WriteScreenshot(engine::Screen::frame(), name));
}

// Counts how often the time stamps' slot was written, whatever the value. Open may already have
// written it, so callers compare a count from before an action with one from after it.
size_t StampWrites()
{
    const std::string key(SlotKey(SlotOf<TimeStampData>()));
    size_t n = 0;
    for (const auto& k : PlayerPrefs::WriteLog()) n += (k == key);
    return n;
}

// A map on which a test opens the facility panel for an auction of its own making. The panel's
// data keeps pointers to `auction`, so the assets are members and not locals of Open. `timer`
// stays null until Open is called for a daily or weekly auction.
struct SpecialWorld : CityWorld {
    SpecialAuctionSO auction;
    StorageObjectCollectionsSO art;
    TimeBasedAuctionController* timer = nullptr;

    SpecialWorld() : CityWorld({MapCityIndex::City_01, {StorageLevelSO::LevelId::Level_03, 0, false}, false})
    {
        SetVisited({TutorialProgressGlobal::BiddingIntroduction, TutorialProgressGlobal::PowerUpsIntroduction});
    }
    // A daily or weekly auction's stamp lies `minutesAhead` from now.
    UI_Panel_Facility* Open(AuctionType type, double minutesAhead = 30)
    {
        // Each kind gets the same four units and SS stakes, so the pages differ by kind alone. The
        // first test reads these values back as "SS--- UUUU--".
        auction.auctionType = type;
        auction.StorageUnitsCount = 4;
        auction.storageStakes = StorageStakes::SS;
        art.CollectionCategory = ObjectCategory::Art;
        auction.CollectionObjects = &art;
        engine::Ref<TimeStampManager> stamps;
        // An auction inside a city has no schedule: its data carries a null timer and null stamps.
        if (type != AuctionType::InCity) {
            // This timer is separate from the map's own daily or weekly one but uses the same key,
            // so both read the stamp written below.
            timer = engine::GameObject::Create("TimedAuction")->AddComponent<TimeBasedAuctionController>();
            timer->WhatToSave = type == AuctionType::Dayly ? AllTimeStampTypes::NextDaylyTimestamp
                                                           : AllTimeStampTypes::NextWeeklyTimestamp;
            timer->TimedAuctionSettings.repeatEvery = RepeatEvery::Day;
            timer->TimedAuctionSettings.RepeatAtHour = 10;
            // Written before the panel is created, so the page opens with it. A negative value
            // puts the stamp in the past: -5 opens an auction that has been due for five minutes.
            hub->timeStampManager->SetTimeBasedData(timer->WhatToSave, world.Clock().Now().AddMinutes(minutesAhead));
            stamps = hub->timeStampManager;
        }
        LevelManager::instance->currentFacilityType = FacilityType::SpecialAuction;
        // CreatePanel is a routine that goes on over several frames, so there is no panel to
        // return until the world has run. FacilityPanel gives null if none came up, which is why
        // each caller asserts the result.
        hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel(
            GenericPanelType::FacilityPanel, std::make_shared<SpacialAuctionData>(Map()->MapCityData[0], &auction,
                                                                                  engine::Ref<TimeBasedAuctionController>(timer), stamps)));
        world.Run(2.0);
        return FacilityPanel();
    }
    // Reads through `timer` without a check, so it may be called only after Open for a daily or
    // weekly auction.
    engine::DateTime Stamp() const { return hub->timeStampManager->GetTimeBasedData(timer->WhatToSave); }
};
} // namespace

// Each kind opens in a world of its own. The timed kinds have a stamp 30 minutes ahead, so they
// show a countdown and no play buttons; the city's auction has no countdown and is played for
// diamonds at once.
TEST(UI_Panel_Facility, SpecialAuctionPageTellsItsKindPromiseAndButtons)
{
    struct Case {
        AuctionType type;
        std::string title, promise;
        bool countdown, playButtons, diamondButton;
    } cases[] = {
        {AuctionType::Dayly, "Daily auction", "Good chance to find rare items", true, false, false},
        {AuctionType::Weekly, "Weekly auction", "Huge chance to find rare items", true, false, false},
        {AuctionType::InCity, "Art auction", "Art items guaranteed", false, false, true},
    };
    for (const Case& c : cases) {
        SpecialWorld w;
        UI_Panel_Facility* panel = w.Open(c.type);
        ASSERT_TRUE(panel);
        UI_Facility_SpecialLevel* page = panel->UI_SpecialLevel.get();
        // The panel holds three pages, and exactly one of them may be on.
        ASSERT_TRUE(page->gameObject()->activeSelf()) << c.title;
        EXPECT_FALSE(panel->UI_UnlockedLevel->gameObject()->activeSelf());
        EXPECT_FALSE(panel->UI_LockedLevel->gameObject()->activeSelf());
        EXPECT_EQ(TextOf(panel->HeaderText_L), c.title);
        EXPECT_EQ(TextOf(page->SpecialLevelStartText_L), c.promise);
        EXPECT_EQ(page->SpecialLevelEndText_L->gameObject()->activeSelf(), c.countdown) << c.title;
        if (c.countdown) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // the prefix and leaves the remaining time open.
            EXPECT_EQ(TextOf(page->SpecialLevelEndText_L).rfind("Auction opens in:\n", 0), 0u) << TextOf(page->SpecialLevelEndText_L);
        }
        EXPECT_EQ(page->ButtonStartStartWithAdParent->activeSelf(), c.playButtons) << c.title;
        EXPECT_EQ(page->DiamondButton_A->gameObject()->activeSelf(), c.diamondButton) << c.title;
        std::string shown;
        // One character per mark: five stake marks with two lit for SS, then six unit marks with
        // four lit.
        for (const auto& mark : page->UI_SpecialUnitsStakes->Stakes) shown += mark->activeSelf() ? "S" : "-";
        shown += " ";
        for (const auto& unit : page->UI_SpecialUnitsStakes->Units) shown += unit->activeSelf() ? "U" : "-";
        EXPECT_EQ(shown, "SS--- UUUU--") << c.title;
        Screenshot(std::string("facility_special_") + (c.type == AuctionType::InCity ? "incity" : c.type == AuctionType::Dayly ? "daily" : "weekly"));
        if (c.diamondButton) {
            engine::LogCapture log;
            // The balance is set in the record itself, and the short run after it comes before the
            // button is pressed.
            w.hub->saveLoadMgr->LastSavedData.PlayerSavedData->DimondsCount = 100;
            w.world.Run(0.1);
            page->DiamondButton_A->butonCtrl->Button->onClick.Invoke();
            // The price is 10, so 90 diamonds left and a single log line show that the second
            // press neither pays nor starts a visit. Two payments would leave 80.
            page->DiamondButton_A->butonCtrl->Button->onClick.Invoke();
            w.world.Run(0.5);
            EXPECT_EQ(w.hub->saveLoadMgr->LastSavedData.PlayerSavedData->DimondsCount, 90);
            EXPECT_EQ(log.Count("Open Garage Special"), 1u);
            EXPECT_TRUE(w.Connector()->Busy());
        }
    }
}

TEST(UI_Panel_Facility, TimedAuctionTurnsReadyWithinASecondAndPlayStoresItsNextTimeFirst)
{
    SpecialWorld w;
    UI_Panel_Facility* panel = w.Open(AuctionType::Dayly, 30);
    ASSERT_TRUE(panel);
    UI_Facility_SpecialLevel* page = panel->UI_SpecialLevel.get();
    EXPECT_NE(TextOf(page->SpecialLevelEndText_L).find("30"), std::string::npos) << TextOf(page->SpecialLevelEndText_L);
    // At the stamp itself the page still counts; past it, within a second, it is ready.
    const engine::DateTime stamp = w.Stamp();
    // The page and the map's badge differ at this very moment: the badge turns ready at the stamp,
    // while the page needs the clock to be past it.
    w.world.Clock().Set(stamp);
    w.world.Run(1.1);
    EXPECT_FALSE(page->ButtonStartStartWithAdParent->activeSelf());
    w.world.Clock().Set(stamp.AddSeconds(1));
    w.world.Run(1.1);
    EXPECT_EQ(TextOf(page->SpecialLevelEndText_L), "Auction is ready!");
    EXPECT_TRUE(page->ButtonStartStartWithAdParent->activeSelf());
    Screenshot("facility_special_ready");

    engine::LogCapture log;
    // Set by hand so that the check for false further down proves that the play cleared it, and
    // not that it was never set.
    w.timer->Enabled = true;
    page->GoButton_A->butonCtrl->Button->onClick.Invoke();
    // Pressed twice without a frame between, so the first press alone must close the way for the
    // second.
    page->GoButton_A->butonCtrl->Button->onClick.Invoke();
    w.world.Run(0.5);
    // The next 10:00 after the moment of play, saved, and the visit started once.
    EXPECT_EQ(w.Stamp(), engine::DateTime(2024, 3, 2, 10, 0, 0, engine::DateTimeKind::Local));
    // Looks at the stored record as well as the one in memory, so a stamp that was changed but not
    // saved fails here.
    EXPECT_TRUE(StoreHolds(*w.hub->saveLoadMgr->LastSavedData.timeStampData));
    EXPECT_FALSE(w.timer->Enabled);
    EXPECT_EQ(log.Count("Open Garage Special"), 1u);
    EXPECT_TRUE(w.Connector()->Busy());
}

// The auction is ready, so a close that was mistaken for a play would have something to store and
// a visit to start.
TEST(UI_Panel_Facility, ClosingASpecialAuctionStoresNothingAndChecksNoLevel)
{
    SpecialWorld w;
    UI_Panel_Facility* panel = w.Open(AuctionType::Weekly, -5);  // ready
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->UI_SpecialLevel->ButtonStartStartWithAdParent->activeSelf());
    const engine::DateTime stamp = w.Stamp();
    // Taken after Open, which sets the stamp itself, so only writes caused by closing can raise
    // the count.
    const size_t writes = StampWrites();
    const StorageLevelSO::LevelId level = w.Saved()->LastlevelData.levelId;
    panel->UIOpenable->ClosingButton->onClick.Invoke();
    // Gives the closing animation time to end, after which the panel must be gone.
    w.world.Run(3.0);
    EXPECT_EQ(w.FacilityPanel(), nullptr);
    EXPECT_EQ(w.Stamp(), stamp);
    // Writing the same stamp again would pass the comparison above, but not this one.
    EXPECT_EQ(StampWrites(), writes);
    EXPECT_EQ(w.Saved()->LastlevelData.levelId, level);
    EXPECT_FALSE(w.Connector()->Busy());
}

// Each case presses one button twice: first with a city the connector refuses, then with the
// authored city. The second press shows that it was the refusal that held the play back, and that
// the refusal left the button usable.
TEST(UI_Panel_Facility, APricedSpecialPlayWhoseVisitIsRefusedTakesNothingAndStoresNothing)
{
    struct Case {
        AuctionType type;
        const char* name;
    } cases[] = {{AuctionType::Dayly, "daily GO"}, {AuctionType::InCity, "city auction's diamond GO"}};
    for (const Case& c : cases) {
        SpecialWorld w;
        UI_Panel_Facility* panel = w.Open(c.type, -5);  // a timed one is ready
        ASSERT_TRUE(panel);
        UI_Facility_SpecialLevel* page = panel->UI_SpecialLevel.get();
        PlayerSavedData& player = *w.hub->saveLoadMgr->LastSavedData.PlayerSavedData;
        player.DimondsCount = 100;
        w.world.Run(0.1);
        // Stamp() needs a timer, and a city's auction has none. The default value only fills the
        // variable, as the comparison below is skipped without a timer.
        const engine::DateTime stamp = c.type == AuctionType::InCity ? engine::DateTime() : w.Stamp();
        if (w.timer) w.timer->Enabled = true;
        // The city cannot field its opponents: the connector refuses the visit.
        CityController* city = w.Map()->MapCityData[0].get();
        // A copy is cut down to one character, so the authored asset stays whole. The city points
        // at this local until the authored pointer is put back below, before the copy goes out of
        // scope.
        CitiesSO lonely = *city->CitySoSettings;
        lonely.Characters.resize(1);
        const CitiesSO* authored = city->CitySoSettings;
        city->CitySoSettings = &lonely;
        UI_Button_Aquirable* go = c.type == AuctionType::InCity ? page->DiamondButton_A.get() : page->GoButton_A.get();
        // Read after the balance was set, so any difference after the press comes from the press
        // itself.
        const int energy = player.EnergyCount, diamonds = player.DimondsCount;
        engine::LogCapture log;
        go->butonCtrl->Button->onClick.Invoke();
        w.world.Run(0.5);
        EXPECT_EQ(player.EnergyCount, energy) << c.name;
        EXPECT_EQ(player.DimondsCount, diamonds) << c.name;
        EXPECT_FALSE(w.Connector()->Busy()) << c.name;
        EXPECT_EQ(log.Count("Open Garage Special"), 0u) << c.name;
        EXPECT_TRUE(w.FacilityPanel()) << c.name << ": the panel stays open";
        if (w.timer) {
            EXPECT_EQ(w.Stamp(), stamp) << c.name;
            EXPECT_TRUE(w.timer->Enabled) << c.name << ": ready stays ready";
        }
        // Once the visit can be played, the same button plays it and takes its price.
        city->CitySoSettings = authored;
        go->butonCtrl->Button->onClick.Invoke();
        w.world.Run(0.5);
        EXPECT_TRUE(w.Connector()->Busy()) << c.name;
        // The daily GO and the diamond GO are paid in different currencies, so the sum is
        // compared: it falls whichever one is charged. For the city's auction 100 diamonds become
        // 90.
        EXPECT_LT(player.EnergyCount + player.DimondsCount, energy + diamonds) << c.name;
    }
}

// Every priced play asks the connector before its deal: refused (busy with an
// unlock, or a city that cannot field three opponents), it takes nothing,
// shows no ad, stores no next time and starts no visit. (The special plays'
// refusal for a city without its opponents is the test above.)
TEST(UI_Panel_Facility, ARefusedVisitTakesNothingForEveryKindOfPlayButton)
{
    enum class Kind { Energy, AfterAnAd, Diamonds, Timed };
    enum class Reason { Busy, TwoOpponents };
    // Four kinds by two reasons give eight pairs. The two special kinds skip TwoOpponents, which
    // leaves six worlds to build.
    for (Kind kind : {Kind::Energy, Kind::AfterAnAd, Kind::Diamonds, Kind::Timed})
        for (Reason reason : {Reason::Busy, Reason::TwoOpponents}) {
            const bool special = kind == Kind::Diamonds || kind == Kind::Timed;
            if (special && reason == Reason::TwoOpponents) continue;
            // The name is made of the two values, so "1/0" in a failure means AfterAnAd refused
            // because of Busy.
            const std::string name = std::to_string(int(kind)) + "/" + std::to_string(int(reason));
            SpecialWorld w;
            PlayerSavedData& player = *w.hub->saveLoadMgr->LastSavedData.PlayerSavedData;
            player.EnergyCount = 30;
            player.DimondsCount = 100;
            CityController* city = w.Map()->MapCityData[0].get();
            CitiesSO twoOpponents = *city->CitySoSettings;
            // Two is one short of the three opponents a visit needs, the nearest case that must
            // still be refused. The copy goes in place only for that reason; a Busy case keeps the
            // authored city.
            twoOpponents.Characters.resize(2);
            if (reason == Reason::TwoOpponents) city->CitySoSettings = &twoOpponents;
            // Waits until an ad is loaded, so that no ad showing later is due to the refusal and
            // not to an ad that was missing.
            ASSERT_TRUE(w.world.RunUntil([] { return engine::AdsSdk::IsReady("Rewarded Android"); }, 5.0)) << name;
            UI_Panel_Facility* panel = nullptr;
            // The two ordinary plays use the panel of the current level, opened by tapping its
            // place on the map. The special ones open an auction through Open, the timed one five
            // minutes past its stamp.
            if (kind == Kind::Energy || kind == Kind::AfterAnAd) {
                ASSERT_TRUE(w.Tap("Facility_3")) << name;
                w.world.Run(2.0);
                panel = w.FacilityPanel();
            } else {
                panel = w.Open(kind == Kind::Diamonds ? AuctionType::InCity : AuctionType::Dayly, -5);
            }
            ASSERT_TRUE(panel) << name;
            UI_Button_Aquirable* go = kind == Kind::Energy      ? panel->UI_UnlockedLevel->GoButton_A.get()
                                      : kind == Kind::AfterAnAd ? panel->UI_UnlockedLevel->GoButtonWithAds_A.get()
                                      : kind == Kind::Diamonds  ? panel->UI_SpecialLevel->DiamondButton_A.get()
                                                                : panel->UI_SpecialLevel->GoButton_A.get();
            // The button must be pressable before the press; otherwise a disabled button would
            // look just like a refused visit.
            ASSERT_TRUE(go && go->butonCtrl->Button->IsInteractable()) << name;
            // The connector is made busy only now, with the panel already open, by finishing the
            // current level. Index 2 is Level_03, the level in the save. The press thus meets an
            // unlock that began after the page was shown.
            if (reason == Reason::Busy) {
                LevelController* current = w.Levels()[2];
                current->levelSaveableData->progress = current->StorageLevel->StorageGoal;
                w.Connector()->CheckProgress(city->CitySoSettings, current->StorageLevel, current->levelSaveableData);
                ASSERT_TRUE(w.Connector()->Busy()) << name;
            }
            // Taken after CheckProgress, so anything that stored is part of the baseline. The
            // whole stored texts are compared later, which catches a change in any field and not
            // just in the balances.
            const std::string players = PlayerPrefs::GetString("PlayerData"), stamps = PlayerPrefs::GetString("TimeStampData");
            engine::LogCapture log;
            go->butonCtrl->Button->onClick.Invoke();
            w.world.Run(0.3);
            // Each reason has its own log line, so a visit refused for the wrong reason fails even
            // though nothing was taken.
            EXPECT_TRUE(log.Contains(reason == Reason::Busy ? "ignored: a visit or an unlock is running" : "The visit is refused"))
                << name;
            // The balance in memory is checked here and the stored one below, as a price could be
            // taken in one and not in the other.
            EXPECT_EQ(player.EnergyCount, 30) << name;
            EXPECT_EQ(player.DimondsCount, 100) << name;
            EXPECT_FALSE(engine::AdsSdk::isShowing()) << name << ": no ad for a refused visit";
            EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), players) << name;
            EXPECT_EQ(PlayerPrefs::GetString("TimeStampData"), stamps) << name;
            // Busy cannot be used as proof in this test, since an unlock also sets it. Not being
            // in the garage shows that no visit began.
            EXPECT_FALSE(w.Connector()->InGarage()) << name;
            EXPECT_NE(w.FacilityPanel(), nullptr) << name << ": the panel stays";
        }
}
