/*
 * Checks the arithmetic behind the result screen: the order of bidders, their ranks, bar lengths,
 * money texts and level progress. The ordering test passes its parameter rows through RankByProfit
 * and then DenseRanks, which takes the profits already in display order. The remaining tests call
 * one function directly with fixed inputs and build no screen.
 */
#include <gtest/gtest.h>

#include "game/auction/Player.h"
#include "game/result/ResultRanking.h"

namespace {
struct RankCase {
    const char* name;
    std::vector<int> profitsBySeat;  // opponents 0-2, the player 3
    std::vector<int> seatsInOrder;
    std::vector<int> shownRanks;  // as written: rank + 1
};

class Ranking : public ::testing::TestWithParam<RankCase> {};
} // namespace

TEST_P(Ranking, OrdersByProfitPlayerFirstInTiesAndRanksDensely)
{
    const RankCase& c = GetParam();
    CharacterSO chars[4];
    std::vector<Player> persons;
    for (int seat = 0; seat < 4; ++seat) {
        persons.emplace_back(&chars[seat], engine::Ref<UI_Person>());
        persons.back().Profit = c.profitsBySeat[static_cast<size_t>(seat)];
    }
    std::vector<int> seats, profits;
    for (Player* p : RankByProfit(persons)) {
        // RankByProfit returns pointers into persons, so subtracting data() recovers the seat.
        // This needs the vector to stay unresized after the ranking.
        seats.push_back(static_cast<int>(p - persons.data()));
        profits.push_back(p->Profit);
    }
    EXPECT_EQ(seats, c.seatsInOrder);
    std::vector<int> shown;
    // Equal profits share a rank and no number is skipped: 500, 500, 100, 0 give 0, 0, 1, 2, shown
    // as 1, 1, 2, 3.
    for (int r : DenseRanks(profits)) shown.push_back(r + 1);
    EXPECT_EQ(shown, c.shownRanks);
}

INSTANTIATE_TEST_SUITE_P(
    ResultRanking, Ranking,
    ::testing::Values(RankCase{"distinct", {300, 100, 200, 50}, {0, 2, 1, 3}, {1, 2, 3, 4}},
                      RankCase{"playerTiesTop", {500, 100, 0, 500}, {3, 0, 1, 2}, {1, 1, 2, 3}},
                      RankCase{"opponentsTieInReverseSeatOrder", {200, 200, 200, 900}, {3, 2, 1, 0}, {1, 2, 2, 2}},
                      RankCase{"allZero", {0, 0, 0, 0}, {3, 2, 1, 0}, {1, 1, 1, 1}},
                      RankCase{"lossesBelowZero", {-100, 0, -300, -50}, {1, 3, 0, 2}, {1, 2, 3, 4}}),
    [](const auto& info) { return info.param.name; });

TEST(ResultRanking, BarFractionIsMeasuredAgainstTheGoal)
{
    struct Case {
        int profit, goal;
        float fraction;
    } cases[] = {{1250, 5000, 0.25f}, {-300, 1200, 0.25f}, {9000, 5000, 1.0f}, {0, 5000, 0.0f},
                 {1, 0, 1.0f},        {-1, 0, 1.0f},       {0, 0, 0.0f}};
    // The size of the profit counts, not its sign, and the result stops at 1. A goal of 0 gives a
    // full bar for a nonzero profit, an empty one for 0.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ResultBarFraction(c.profit, c.goal), c.fraction) << c.profit << " of " << c.goal;
}

TEST(ResultRanking, MoneyTextShowsSignAndWholePart)
{
    // The sign comes from the first argument and the digits from the second, cut rather than
    // rounded.
    EXPECT_EQ(SignedMoneyText(1250, 1250.9f), "+$1250");
    EXPECT_EQ(SignedMoneyText(-300, 300.0f), "-$300");
    EXPECT_EQ(SignedMoneyText(0, 0.0f), "+$0");
}

TEST(ResultRanking, LevelProgressNeverGoesDown)
{
    struct Case {
        StorageGoalType goal;
        int profit, firstOpponent, increment;
    } cases[] = {
        {StorageGoalType::EarnMoney, 1500, 0, 1500},   {StorageGoalType::EarnMoney, -700, 0, 0},
        {StorageGoalType::EarnMoney, 0, -10, 0},       {StorageGoalType::BeatOpponent, 10, 9, 1},
        {StorageGoalType::BeatOpponent, 9000, 9000, 0}, {StorageGoalType::BeatOpponent, -5, -20, 1},
        {StorageGoalType::NONE, 5000, 0, 0},
    };
    // Beating the opponent must be strict, but a smaller loss is enough: -5 against -20 adds 1.
    for (const Case& c : cases)
        EXPECT_EQ(LevelProgressIncrement(c.goal, c.profit, c.firstOpponent), c.increment)
            << static_cast<int>(c.goal) << " " << c.profit << " vs " << c.firstOpponent;
    // The plain sum, 2147488000, would overflow an int, so it stops at the maximum.
    EXPECT_EQ(AddToProgress(2147483000, 5000), 2147483647);
    EXPECT_EQ(AddToProgress(10, -5), 10);
}
