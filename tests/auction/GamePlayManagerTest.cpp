// A whole garage visit run headless: garages, the auction of every unit in
// turn, the closing rules, the collection of the units won and the money.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "tests/auction/AuctionWorld.h"

using auctiontest::World;

namespace {

enum class Tap { Bid, Pass };

// Runs a visit of these unit values; on unit i the player taps taps[i] once
// as soon as the button lets him. Opponents never bid (limits 0).
struct Visit {
    World w{{0.0f, 0.0f, 0.0f}};
    engine::RoutineHandle run;
    std::map<int, int> paid;  // unit -> the player's last offer
    bool keepBidding = false;  // tap Bid whenever he may, not once
    size_t opponents = 3;      // how many of the city's three the visit is given

    bool Play(std::vector<int> prices, std::vector<Tap> taps)
    {
        w.garages->prices = prices;
        StorageLevelSO level;
        level.StorageUnitsCount = static_cast<int>(prices.size());
        CitiesSO city;
        city.Characters = auctiontest::ThreeOpponents();
        city.Characters.resize(opponents);
        w.visit->InitializeMapLevel(&city, &level, LevelSaveableData());
        run = w.visit->StartRoutine(w.visit->TakeGamePlayRoutine());
        std::map<int, bool> tapped;
        const int frames = 200 + 1000 * static_cast<int>(prices.size());
        for (int f = 0; f < frames && run.IsRunning(); ++f) {
            const int unit = w.visit->CurrentStorageIndexForTutorial;
            if (unit < static_cast<int>(taps.size()) && (!tapped[unit] || keepBidding) && w.auction->currentOffer > 0) {
                engine::Button* button = taps[static_cast<size_t>(unit)] == Tap::Bid ? w.bid : w.pass;
                if (button->IsInteractable() && button->Press()) {
                    tapped[unit] = true;
                    if (taps[static_cast<size_t>(unit)] == Tap::Bid) paid[unit] = w.auction->currentOffer;
                }
            }
            w.hub.engine.Step(0.05);
        }
        if (run.IsRunning()) {  // where it stands, for the failure message
            for (const auto& line : w.garages->log) ADD_FAILURE() << "garage: " << line;
            for (const auto& line : w.screens->log) ADD_FAILURE() << "screen: " << line;
        }
        return run.IsDone();
    }
};

std::vector<std::string> Closes(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.rfind("close", 0) == 0 || line.rfind("open", 0) == 0) out.push_back(line);
    return out;
}

} // namespace

TEST(GamePlayManager, AVisitBidTwiceThenPassEndsWithTheRightMoneyAndUnits)
{
    Visit v;
    ASSERT_TRUE(v.Play({1000, 1600, 800}, {Tap::Bid, Tap::Bid, Tap::Pass}));
    ASSERT_EQ(v.paid.size(), 2u);
    EXPECT_EQ(v.w.Money(), 2000 - v.paid[0] - v.paid[1]);
    const auto& won = v.w.Me().BoughtStorageUnits;
    ASSERT_EQ(won.size(), 2u);
    EXPECT_EQ(won[0]->index, 0);
    EXPECT_EQ(won[0]->BoughtPrice, v.paid[0]);
    EXPECT_EQ(won[1]->index, 1);
    EXPECT_EQ(won[1]->BoughtPrice, v.paid[1]);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(v.w.players->AllPersons[k].BoughtStorageUnits.empty());

    // Every unit generated in a garage of its own and auctioned in order;
    // the units won collected last-bought first, then the result.
    EXPECT_EQ(v.w.garages->log,
              (std::vector<std::string>{"fill 0 unit 0", "open 0", "close 0", "new 1", "fill 1 unit 1", "open 1",
                                        "close 1", "new 2", "fill 2 unit 2", "open 2", "close 2", "open 1", "close 1",
                                        "open 0", "close 0"}));
    EXPECT_EQ(v.w.screens->log, (std::vector<std::string>{"auction 0", "auction 1", "auction 2", "collect 1",
                                                          "collect 0", "result"}));
    EXPECT_EQ(v.w.visit->AllBoughtItems.size(), 0u);
}

TEST(GamePlayManager, TheLastGarageStaysOpenOnlyWhenThePlayerWonIt)
{
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        std::vector<std::string> doors;
    };
    const std::vector<Case> cases = {
        {"no win", {Tap::Pass, Tap::Pass}, {"open 0", "close 0", "open 1", "close 1"}},
        {"win last", {Tap::Pass, Tap::Bid}, {"open 0", "close 0", "open 1", "open 1", "close 1"}},
        {"win earlier", {Tap::Bid, Tap::Pass}, {"open 0", "close 0", "open 1", "close 1", "open 0", "close 0"}},
    };
    for (const Case& c : cases) {
        Visit v;
        ASSERT_TRUE(v.Play({1000, 1000}, c.taps)) << c.name;
        EXPECT_EQ(Closes(v.w.garages->log), c.doors) << c.name;
    }
}

TEST(GamePlayManager, AVisitOfOneUnitMakesNoFurtherGarageAndTheCameraFollowsTheRow)
{
    {
        Visit one;  // one scene at a time: a second visit manager would give way to the first
        ASSERT_TRUE(one.Play({500}, {Tap::Pass}));
        EXPECT_EQ(one.w.garages->count, 1);
    }

    Visit four;
    ASSERT_TRUE(four.Play({500, 500, 500, 500}, {Tap::Pass, Tap::Pass, Tap::Pass, Tap::Bid}));
    EXPECT_EQ(four.w.garages->count, 4);
    // The player won the last unit: the camera ends at its garage.
    EXPECT_EQ(four.w.visit->CurrentGarage, 3);
    const engine::Vector3 at = four.w.camera->transform()->position();
    EXPECT_NEAR(at.x, four.w.garages->CameraGroupCenter(3).x, 1e-3);
}

// The lessons' milestones are recorded only after the visit: a first visit
// whose tutorial can always run still ends.
TEST(GamePlayManager, AFirstVisitWithLessonsThatCanAlwaysRunEnds)
{
    Visit v;
    auto lessons = std::make_shared<auctiontest::EndlessLessons>();
    v.w.visit->tutorial = lessons;
    v.keepBidding = true;  // the lesson's opponents bid up to 0.6 of the value
    ASSERT_TRUE(v.Play({1000}, {Tap::Bid}));
    ASSERT_EQ(v.w.Me().BoughtStorageUnits.size(), 1u);
    EXPECT_EQ(std::count(lessons->steps.begin(), lessons->steps.end(), AuctionTutorialStep::BiddingIntroduction), 1);
    EXPECT_EQ(std::count(lessons->steps.begin(), lessons->steps.end(), AuctionTutorialStep::WinningFirstBid), 1);
}

TEST(GamePlayManager, AVisitWithoutThreeOpponentsEndsBeforeAnythingIsSold)
{
    for (size_t opponents : {1u, 2u}) {
        SCOPED_TRACE(opponents);
        Visit v;
        v.opponents = opponents;
        const int money = v.w.Money();
        engine::LogCapture log;
        ASSERT_TRUE(v.Play({1000, 1000}, {Tap::Bid, Tap::Bid}));
        EXPECT_TRUE(v.w.garages->log.empty());
        EXPECT_TRUE(v.w.screens->log.empty());
        EXPECT_EQ(v.w.Money(), money);
        EXPECT_TRUE(log.Contains("the visit is refused"));
    }
}

TEST(GamePlayManager, OnlyTheMapsCurrentLevelCounts)
{
    using Id = StorageLevelSO_LevelId;
    CitiesSO city2;
    city2.CityIndex = MapCityIndex::City_02;
    CitiesSO city1;
    const CitySavedData saved(MapCityIndex::City_02, {Id::Level_04, 700, false}, false);
    EXPECT_TRUE(GamePlayManager::IsCurrentLevel(saved, &city2, {Id::Level_04, 700, false}));
    EXPECT_FALSE(GamePlayManager::IsCurrentLevel(saved, &city2, {Id::Level_02, 0, true}));  // a replay
    EXPECT_FALSE(GamePlayManager::IsCurrentLevel(saved, &city1, {Id::Level_04, 0, true}));  // an earlier city
    const CitySavedData finished(MapCityIndex::City_10, {Id::Level_10, 9000, true}, false);
    EXPECT_FALSE(GamePlayManager::IsCurrentLevel(finished, nullptr, {Id::Level_10, 9000, true}));
}
