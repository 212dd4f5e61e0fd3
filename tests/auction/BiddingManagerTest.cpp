// The auction of one unit: offer steps, the starting offer, opponents'
// limits, the countdown's sale and the player's buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/auction/AuctionWorld.h"

using auctiontest::World;

TEST(BiddingManager, OfferStepsFollowTheCurrentOffer)
{
    const std::vector<std::pair<int, int>> cases = {
        {0, 0},       {25, 50},       {475, 500},     {499, 524},     {500, 550},     {950, 1000},
        {999, 1049},  {1000, 1100},   {2499, 2599},   {2500, 2750},   {4999, 5249},   {5000, 5500},
        {9999, 10499}, {10000, 11000}, {INT32_MAX - 10, INT32_MAX}};
    for (auto [offer, next] : cases) EXPECT_EQ(BiddingManager::CalculateNewOffer(offer), next) << offer;
}

TEST(BiddingManager, StartingOfferIsAMultipleOf25BetweenAQuarterAndHalfTheValue)
{
    engine::PlatformRandom::SetSeed(3);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int start = BiddingManager::GetStartingPrice(1000);
        EXPECT_EQ(start % 25, 0);
        EXPECT_GE(start, 250);
        EXPECT_LE(start, 500);
        seen.insert(start);
    }
    EXPECT_GT(seen.size(), 5u);  // it is drawn, not fixed
    // Halves round to the even multiple; a cheap unit still opens at the smallest step.
    EXPECT_EQ(BiddingManager::RoundToNearest(37, 25), 25);
    EXPECT_EQ(BiddingManager::RoundToNearest(38, 25), 50);
    EXPECT_EQ(BiddingManager::RoundToNearest(62, 25), 50);
    for (int price : {0, 10, 40}) EXPECT_EQ(BiddingManager::GetStartingPrice(price), 25) << price;
}

TEST(BiddingManager, LimitsAreDrawnWithoutReplacementAndBadDrawsStopAfterThree)
{
    World w({0.7f, 0.8f, 0.9f});
    w.OneUnit(1000);
    w.players->BiddingRatesBad = std::make_shared<PlayerBiddingLimitRatesSO>(std::vector<float>{1.1f, 1.2f, 1.3f});
    w.players->playerCurrentLevel = 1000;  // every draw is bad while fewer than three were
    w.players->CalculateBiddingLimits();
    std::set<float> limits;
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(w.players->AllPersons[k].BadAss);
        limits.insert(w.players->AllPersons[k].BiddingLimit);
    }
    EXPECT_EQ(limits, (std::set<float>{1.1f, 1.2f, 1.3f}));
    EXPECT_EQ(w.players->badPesonCount, 3);

    w.players->playerCurrentLevel = 0;
    w.players->CalculateBiddingLimits();
    limits.clear();
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(w.players->AllPersons[k].BadAss);
        limits.insert(w.players->AllPersons[k].BiddingLimit);
    }
    EXPECT_EQ(limits, (std::set<float>{0.7f, 0.8f, 0.9f}));
    EXPECT_EQ(w.players->AllPersons[3].BiddingLimit, 0.0f);  // never drawn for the player
}

TEST(BiddingManager, InterestKeepsActiveOthersUpToTheirLimit)
{
    World w({1.0f, 1.0f, 1.0f});
    w.OneUnit(1000);
    w.players->CalculateBiddingLimits();
    w.players->AllPersons[1].BiddingLimit = 0.9f;
    w.players->AllPersons[2].Active = false;
    std::vector<Player*> at = w.players->GetInterestedPersons(1000, &w.players->AllPersons[3]);
    ASSERT_EQ(at.size(), 1u);  // offer equal to the value keeps a limit of 1.0
    EXPECT_EQ(at[0], &w.players->AllPersons[0]);
    EXPECT_TRUE(w.players->GetInterestedPersons(1000, &w.players->AllPersons[0]).empty());
}

TEST(BiddingManager, ThePlayersSaleAfterTheCountdownTakesHisMoneyOnce)
{
    World w({0.0f, 0.0f, 0.0f});  // no opponent bids
    w.OneUnit(1000);
    engine::RoutineHandle run = w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
    ASSERT_TRUE(w.RunUntil([&] { return w.bid->IsInteractable(); }, 10));
    const int start = w.auction->currentOffer;
    ASSERT_TRUE(w.bid->Press());
    const int offer = BiddingManager::CalculateNewOffer(start);
    EXPECT_EQ(w.auction->currentOffer, offer);
    EXPECT_FALSE(w.bid->IsInteractable());  // his own bid is not raised by himself
    EXPECT_TRUE(w.seats[3]->Selected());

    // The whole countdown runs before the sale: 0.5 + 2..2.5 + 2..3 + 1 + 2 + 2 + 1 s.
    w.Run(10.4);
    EXPECT_FALSE(w.auction->StorageSold);
    EXPECT_EQ(w.Money(), 2000);
    ASSERT_TRUE(w.RunUntil([&] { return run.IsDone(); }, 5));
    EXPECT_EQ(w.Money(), 2000 - offer);
    ASSERT_EQ(w.Me().BoughtStorageUnits.size(), 1u);
    EXPECT_EQ(w.Me().BoughtStorageUnits[0]->BoughtPrice, offer);
    EXPECT_EQ(CounterHub::Plays(SoundFxTypes::Actioneer_Sold), 1u);
    w.Run(5);
    EXPECT_EQ(w.Money(), 2000 - offer);
}

TEST(BiddingManager, AfterAPassTheOpponentsFinishAtFullSpeed)
{
    World w({1.0f, 1.0f, 1.0f});
    w.OneUnit(1000);
    engine::RoutineHandle run = w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
    ASSERT_TRUE(w.RunUntil([&] { return w.pass->IsInteractable(); }, 10));
    ASSERT_TRUE(w.pass->Press());
    EXPECT_TRUE(w.auction->SkipBidding);
    EXPECT_FALSE(w.pass->IsInteractable());
    // From about 300 to 1000 in steps of 25 and 50: a dozen bids, each 0.5 s and a few frames.
    ASSERT_TRUE(w.RunUntil([&] { return run.IsDone(); }, 20));
    Player* buyer = w.auction->CurrentPersonWithLastOffer;
    ASSERT_NE(buyer, nullptr);
    EXPECT_NE(buyer, &w.Me());
    EXPECT_EQ(w.auction->currentOffer, 1100);  // 1000 is still within a limit of 1.0, so it is raised once more
    ASSERT_EQ(buyer->BoughtStorageUnits.size(), 1u);
    EXPECT_EQ(buyer->BoughtStorageUnits[0]->BoughtPrice, 1100);
    EXPECT_EQ(w.Money(), 2000);
}

TEST(BiddingManager, ABidAboveThePlayersMoneyIsRefusedAndTheCountdownGoesOn)
{
    World w({1.0f, 1.0f, 1.0f});
    w.hub.player().MoneyCount = 100;
    w.OneUnit(1000);
    w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
    ASSERT_TRUE(w.RunUntil([&] { return w.auction->CurrentPersonWithLastOffer != nullptr; }, 10));
    ASSERT_TRUE(w.RunUntil([&] { return w.bid->IsInteractable(); }, 2));
    Player* last = w.auction->CurrentPersonWithLastOffer;
    const int offer = w.auction->currentOffer;
    const engine::RoutineHandle countdown = w.auction->AuctionRoutine;
    ASSERT_TRUE(w.bid->Press());
    EXPECT_EQ(CounterHub::Plays(SoundFxTypes::NotEnough), 1u);
    EXPECT_EQ(w.auction->CurrentPersonWithLastOffer, last);
    EXPECT_EQ(w.auction->currentOffer, offer);
    EXPECT_TRUE(w.auction->AuctionRoutine == countdown);
    EXPECT_TRUE(countdown.IsRunning());
    EXPECT_EQ(w.Me().CurrentOffer, 0);
    EXPECT_EQ(w.Money(), 100);
}

// Nobody is interested in a worthless unit and the player passes without a
// bid: the countdown ends with the unit unsold instead of running for ever.
TEST(BiddingManager, AWorthlessUnitNobodyBidsOnEndsUnsold)
{
    World w({0.5f, 0.5f, 0.5f});
    w.OneUnit(0);
    engine::RoutineHandle run = w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
    ASSERT_TRUE(w.RunUntil([&] { return w.pass->IsInteractable(); }, 10));
    EXPECT_EQ(w.auction->currentOffer, 25);
    EXPECT_EQ(w.auction->CurrentPersonWithLastOffer, nullptr);  // the player is never bid for
    ASSERT_TRUE(w.pass->Press());
    ASSERT_TRUE(w.RunUntil([&] { return run.IsDone(); }, 5));
    EXPECT_TRUE(w.auction->StorageSold);
    for (const Player& p : w.players->AllPersons) EXPECT_TRUE(p.BoughtStorageUnits.empty());
    EXPECT_EQ(w.storage->CurrentStorage->BoughtPrice, 0);
    EXPECT_EQ(w.Money(), 2000);
}

// Money spent between the bid and the sale (a power-up bought meanwhile)
// leaves the unit unsold rather than the money below 0.
TEST(BiddingManager, ThePlayerWhoCanNoLongerPayAtTheSaleDoesNotBuy)
{
    World w({0.0f, 0.0f, 0.0f});
    w.OneUnit(1000);
    engine::RoutineHandle run = w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
    ASSERT_TRUE(w.RunUntil([&] { return w.bid->IsInteractable(); }, 10));
    ASSERT_TRUE(w.bid->Press());
    w.hub.money->AddValue(-1900, true, false, 0);
    ASSERT_TRUE(w.RunUntil([&] { return run.IsDone(); }, 15));
    EXPECT_EQ(w.Money(), 100);
    EXPECT_TRUE(w.Me().BoughtStorageUnits.empty());
    EXPECT_EQ(CounterHub::Plays(SoundFxTypes::NotEnough), 1u);
}

TEST(BiddingManager, TutorialLimitsReplaceTheDrawnOnesOnTheFirstUnit)
{
    World w({0.9f, 0.9f, 0.9f});
    w.OneUnit(1000);
    w.visit->tutorial = std::make_shared<auctiontest::EndlessLessons>();
    w.visit->CurrentStorageIndexForTutorial = 0;
    w.players->CalculateBiddingLimits();
    EXPECT_FLOAT_EQ(w.players->AllPersons[0].BiddingLimit, 0.6f);
    EXPECT_FLOAT_EQ(w.players->AllPersons[1].BiddingLimit, 0.6f);
    EXPECT_FLOAT_EQ(w.players->AllPersons[2].BiddingLimit, 0.5f);
    w.visit->CurrentStorageIndexForTutorial = 2;
    w.players->CalculateBiddingLimits();
    EXPECT_FLOAT_EQ(w.players->AllPersons[0].BiddingLimit, 0.9f);
}

TEST(BiddingManager, ThePlayersSeatReadsHisOwnName)
{
    World w({1.0f, 1.0f, 1.0f});
    for (UI_Person* seat : w.seats)
        seat->NameLabel = engine::GameObject::CreateWith<engine::RectTransform>("Name", seat->transform())
                              ->AddComponent<engine::Text>();
    w.hub.player().PlayerName = "Nick";
    w.OneUnit(1000);
    EXPECT_EQ(w.seats[0]->NameLabel->text(), "Frank");
    EXPECT_EQ(w.seats[3]->NameLabel->text(), "Nick");  // not the picture's name, "You"
    Player::MakeActive(w.players->AllPersons);          // every unit shows the seats afresh
    EXPECT_EQ(w.seats[3]->NameLabel->text(), "Nick");
}
