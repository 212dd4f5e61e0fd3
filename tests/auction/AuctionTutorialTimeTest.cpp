// Game time around the auction's lessons.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/auction/AuctionWorld.h"

namespace {
// The power-up lesson whose kick-out step waits until the player acts.
struct KickOutLesson : AuctionTutorial {
    bool inKickOut = false;
    bool firstVisit = false;  // the bidding lesson still open too
    bool CanIRunGlobalTutorial(TutorialProgressGlobal m) const override
    {
        return m == TutorialProgressGlobal::PowerUpsIntroduction ||
               (firstVisit && m == TutorialProgressGlobal::BiddingIntroduction);
    }
    engine::Routine RunIfAvailable(AuctionTutorialStep step) override { return Step(this, step); }
    static engine::Routine Step(KickOutLesson* self, AuctionTutorialStep step)
    {
        if (step != AuctionTutorialStep::KickOutIntroduction) co_return;
        self->inKickOut = true;
        auto never = [] { return false; };
        co_await engine::Until(never);
    }
};
} // namespace

// The kick-out lesson stops game time while it waits; a bid that replaces the
// countdown mid-lesson gives game time back.
TEST(AuctionTutorialTime, ABidDuringTheKickOutLessonLeavesGameTimeRunning)
{
    auctiontest::World w({0.9f, 0.9f, 0.9f});
    auto lesson = std::make_shared<KickOutLesson>();
    lesson->Level2KickoutIAlreadyBidded = true;
    w.visit->tutorial = lesson;
    w.visit->CurrentStorageIndexForTutorial = 1;
    w.hub.money->AddValue(100000, true, false, 0);
    w.OneUnit(1000);
    engine::RoutineHandle run = w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
    ASSERT_TRUE(w.RunUntil([&] { return w.auction->CurrentPersonWithLastOffer != nullptr; }, 10));  // bidding is open
    w.auction->someOnePlacedOffer(&w.players->AllPersons[0], 300, false);
    ASSERT_TRUE(w.RunUntil([&] { return lesson->inKickOut; }, 5));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    w.auction->YouPlaceOffer();
    w.Run(0.1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::activeHolds(), 0);
    EXPECT_TRUE(run.IsRunning());
}

// In the first visit both milestones are open: its second unit, outbid by the first
// opponent after the player's bid, goes on without the power-ups visit's kick-out lesson.
TEST(AuctionTutorialTime, TheFirstVisitsSecondUnitNeverEntersTheKickOutLesson)
{
    auctiontest::World w({0.9f, 0.9f, 0.9f});
    auto lesson = std::make_shared<KickOutLesson>();
    lesson->firstVisit = true;
    w.visit->tutorial = lesson;
    w.visit->CurrentStorageIndexForTutorial = 1;
    w.hub.money->AddValue(100000, true, false, 0);
    w.OneUnit(1000);
    w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
    ASSERT_TRUE(w.RunUntil([&] { return w.auction->CurrentPersonWithLastOffer != nullptr; }, 10));
    w.auction->YouPlaceOffer();
    EXPECT_FALSE(lesson->Level2KickoutIAlreadyBidded) << "the flag belongs to the power-ups visit";
    lesson->Level2KickoutIAlreadyBidded = true;  // even with it set
    w.auction->someOnePlacedOffer(&w.players->AllPersons[0], 300, false);
    w.Run(4);
    EXPECT_FALSE(lesson->inKickOut);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
