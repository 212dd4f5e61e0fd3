/*
 * Stateless arithmetic that turns profits into row order, rank numbers, bar lengths, money text
 * and level progress. DenseRanks compares neighbours only, so it needs the order RankByProfit
 * produces.
 */
#include "game/result/ResultRanking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/auction/Player.h"

std::vector<Player*> RankByProfit(std::vector<Player>& persons)
{
    std::vector<Player*> order;
    // Seats are taken last to first and the sort is stable: profits 100, 300, 300 come out as
    // third, second, first seat.
    for (auto it = persons.rbegin(); it != persons.rend(); ++it) order.push_back(&*it);
    std::stable_sort(order.begin(), order.end(), [](const Player* a, const Player* b) { return a->Profit > b->Profit; });
    return order;
}

std::vector<int> DenseRanks(const std::vector<int>& rankedProfits)
{
    std::vector<int> ranks;
    // Profits 500, 300, 300, -20 give 0, 1, 1, 2.
    for (size_t i = 0; i < rankedProfits.size(); ++i)
        ranks.push_back(i == 0 ? 0 : ranks.back() + (rankedProfits[i] != rankedProfits[i - 1] ? 1 : 0));
    return ranks;
}

float ResultBarFraction(int profit, int goal)
{
    if (profit == 0) return 0.0f;
    if (goal == 0) return 1.0f;
    // A loss fills by its size: -300 against 1200 gives 0.25.
    const float fraction = std::fabs(static_cast<float>(profit)) / static_cast<float>(goal);
    return std::clamp(fraction, 0.0f, 1.0f);
}

std::string SignedMoneyText(int signedValue, float shownMagnitude)
{
    const long long whole = static_cast<long long>(shownMagnitude);  // truncation toward zero
    // The sign ignores the magnitude, so a count towards a loss starts at -$0.
    return std::string(signedValue < 0 ? "-" : "+") + "$" + std::to_string(whole);
}

int LevelProgressIncrement(StorageGoalType goalType, int playerProfit, int firstOpponentProfit)
{
    switch (goalType) {
    case StorageGoalType::EarnMoney: return std::max(playerProfit, 0);
    case StorageGoalType::BeatOpponent: return playerProfit > firstOpponentProfit ? 1 : 0;
    case StorageGoalType::NONE: break;
    }
    return 0;
}

int AddToProgress(int progress, int increment)
{
    // Summed in 64 bits so it cannot overflow before the cap.
    const long long sum = static_cast<long long>(progress) + std::max(increment, 0);
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}
