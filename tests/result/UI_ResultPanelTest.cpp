/*
 * Plays whole result screens and checks what they leave in the rows, the goal panel and the saved
 * money, experience, league and level progress. A test builds a ResultWorld from profits, adjusts
 * it, notes the starting values where it needs them and calls Play before comparing. Many results
 * are checked as differences, because the hub brings its own saved data.
 */
#include <gtest/gtest.h>

#include "tests/result/ResultWorld.h"

using resulttest::ResultWorld;

namespace {
std::string MoneyText(UI_PlayerResult* row) { return row->ProgressText_L->thisText->text(); }
// Rows, crowns and spin icons are shown and hidden by scale, so 1 means visible and 0 hidden.
float Scale(engine::RectTransform* rect) { return rect->localScale().x; }
} // namespace

TEST(UI_ResultPanel, SpinPrizeGoesToMoneyThenProfitToExperienceAndProgress)
{
    ResultWorld w({400, 1000, 0, 1000}, StorageGoalType::EarnMoney, 5000, 200);
    w.spin->StandInPrize = 500;
    // The saved level and the player manager hold separate progress values. Both start at 200 so
    // that both can be expected to end at 1700.
    w.level().progress = 200;
    const int money = w.saved().MoneyCount, points = w.saved().LevelPoints, league = w.league().LeagueProgress;
    const size_t leagueSaves = CounterHub::SavesOf("leagueData");
    int frame = 0, moneyFrame = -1, pointsFrame = -1;
    // Looks after each step and keeps the first frame on which a value differs from its start; -1
    // means it has not changed.
    w.Play([&] {
        ++frame;
        if (moneyFrame < 0 && w.saved().MoneyCount != money) moneyFrame = frame;
        if (pointsFrame < 0 && w.saved().LevelPoints != points) pointsFrame = frame;
    });

    EXPECT_EQ(w.league().LeagueProgress, league + 1000);  // before the prize
    EXPECT_GT(CounterHub::SavesOf("leagueData"), leagueSaves);
    // Money grows by the prize alone. The profit of 1000 joins it in the experience, 1000 + 500,
    // and in the progress, 200 + 1500.
    EXPECT_EQ(w.saved().MoneyCount, money + 500);
    EXPECT_EQ(w.saved().LevelPoints, points + 1500);
    EXPECT_EQ(w.level().progress, 1700);
    EXPECT_EQ(w.players->LevelProgress, 1700);
    // Without this check an unset -1 would pass the comparison that follows.
    ASSERT_GT(moneyFrame, 0);
    EXPECT_LT(moneyFrame, pointsFrame) << "the prize is paid before the experience";

    EXPECT_EQ(w.row(0)->thisPlayer, w.players->ReturnMyself());  // the tie goes to the player
    EXPECT_EQ(MoneyText(w.row(0)), "+$1500");
    EXPECT_EQ(w.spin->RunCount, 1);
    EXPECT_TRUE(w.spin->LastRunWasFree);  // 1000 of 5000 is past the 0.1 mark
    // The sorted profits are 1000, 1000, 400 and 0. The second row shares rank 1 but gets no
    // crown.
    const char* ranks[] = {"1.", "1.", "2.", "3."};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w.row(k)->RatingsText->text(), ranks[k]) << "row " << k;
    EXPECT_EQ(Scale(w.row(0)->CrownObject.get()), 1.0f);
    EXPECT_EQ(Scale(w.row(1)->CrownObject.get()), 0.0f);
    EXPECT_FALSE(w.panel->gameObject()->activeSelf());
}

TEST(UI_ResultPanel, LossOnTopCrownsButPaysNothingAndKeepsProgress)
{
    ResultWorld w({-500, -400, -300, -100}, StorageGoalType::EarnMoney, 5000, 800, 0.01f);
    w.spin->StandInPrize = 500;
    w.level().progress = 800;
    const int money = w.saved().MoneyCount, points = w.saved().LevelPoints, league = w.league().LeagueProgress;
    w.Play();

    EXPECT_EQ(w.row(0)->thisPlayer, w.players->ReturnMyself());
    EXPECT_EQ(MoneyText(w.row(0)), "-$100");
    EXPECT_EQ(Scale(w.row(0)->CrownObject.get()), 1.0f);
    // A loss of 100 against 5000 fills 0.02 of the bar, past the mark at 0.01, so the icon shows;
    // still, no spin is run for a loss.
    EXPECT_EQ(Scale(w.row(0)->LuckySpinObject.get()), 1.0f);
    EXPECT_TRUE(w.row(0)->ShowsLoss);
    EXPECT_EQ(w.spin->RunCount, 0);
    EXPECT_EQ(w.saved().MoneyCount, money);
    EXPECT_EQ(w.saved().LevelPoints, points);
    EXPECT_EQ(w.league().LeagueProgress, league - 100);  // a loss counts in the league
    EXPECT_EQ(w.level().progress, 800);
    EXPECT_EQ(w.players->LevelProgress, 800);
    EXPECT_EQ(w.panel->storageResult->SliderText->text(), "$800");
}

TEST(UI_ResultPanel, NobodyBoughtAnything)
{
    ResultWorld w({0, 0, 0, 0});
    const int league = w.league().LeagueProgress;
    w.Play();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w.row(k)->ProgressSlider->value(), 0.0f);
        EXPECT_EQ(w.row(k)->RatingsText->text(), "1.");
    }
    // Coming first is not enough: a profit of 0 gets no crown, although the loss in the test above
    // does.
    EXPECT_EQ(Scale(w.row(0)->CrownObject.get()), 0.0f);
    EXPECT_EQ(Scale(w.row(0)->LuckySpinObject.get()), 0.0f);
    EXPECT_EQ(w.spin->RunCount, 0);
    EXPECT_EQ(w.league().LeagueProgress, league);
    EXPECT_EQ(w.level().progress, 0);
}

TEST(UI_ResultPanel, BeatingTheFirstOpponentAddsOneAndClearsTheGoal)
{
    struct Case {
        std::vector<int> profits;
        bool countsForCurrentLevel;
        int savedProgress, shownProgress;
        bool cleared;
    } cases[] = {
        {{100, 0, 0, 9000}, true, 3, 3, true},    // 2 of 3 before, beaten: cleared
        {{9000, 0, 0, 8000}, true, 2, 2, false},  // not beaten: nothing added
        {{100, 0, 0, 9000}, false, 2, 3, true},   // a replay: the map's current level keeps its progress
    };
    for (const Case& c : cases) {
        ResultWorld w(c.profits, StorageGoalType::BeatOpponent, 3, 2);
        w.level().progress = 2;
        w.panel->CountsForCurrentLevel = c.countsForCurrentLevel;
        w.Play();
        EXPECT_EQ(w.level().progress, c.savedProgress);
        // The player manager's value drives what is shown and can run ahead of the save: in the
        // replay it reaches 3 while the saved level stays at 2.
        EXPECT_EQ(w.players->LevelProgress, c.shownProgress);
        EXPECT_EQ(w.panel->storageResult->Cleared, c.cleared);
        EXPECT_EQ(w.panel->storageResult->particles->activeSelf(), c.cleared);
        // The opponent to beat is the one in seat 0, whatever place that bidder takes in the
        // ranking.
        EXPECT_EQ(w.panel->storageResult->ShownOpponent, &w.characters[0]);
    }
}

TEST(UI_ResultPanel, RowsWithoutABidderStayHiddenAndTheScreenEnds)
{
    struct Case {
        std::vector<int> profits;  // the player last
        int shownRows;
        bool playerOnTop;
    } cases[] = {
        {{700}, 1, true},
        {{300, 700}, 2, true},
        {{900, 0, -200}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profits.size());
        ResultWorld w(c.profits);
        const int points = w.saved().LevelPoints;
        w.Play();
        for (int k = 0; k < 4; ++k) {
            // Rows fill from the top: with two bidders, rows 0 and 1 hold a player, while 2 and 3
            // hold null and stay at scale 0.
            EXPECT_EQ(w.row(k)->thisPlayer != nullptr, k < c.shownRows) << "row " << k;
            EXPECT_EQ(Scale(w.row(k)->GetComponent<engine::RectTransform>()), k < c.shownRows ? 1.0f : 0.0f) << "row " << k;
        }
        EXPECT_EQ(w.row(0)->thisPlayer == w.players->ReturnMyself(), c.playerOnTop);
        // Experience grows just for a positive profit; the player's -200 in the last case leaves
        // it unchanged.
        EXPECT_EQ(w.saved().LevelPoints > points, c.profits.back() > 0);
        EXPECT_FALSE(w.panel->gameObject()->activeSelf());
    }
}

TEST(UI_ResultPanel, DisabledLeagueGetsNothing)
{
    ResultWorld w({0, 0, 0, 700});
    // The constructor sets the league running, so it has to be disabled afterwards and before
    // Play.
    w.league().leagueState = LeagueState::DISABLED;
    w.Play();
    EXPECT_EQ(w.league().LeagueProgress, 0);
    // The rest of the payout does not depend on the league: the level still gains the full 700.
    EXPECT_EQ(w.level().progress, 700);
}
