#pragma once
// The arithmetic of the result screen: who ranks where, the rank numbers,
// how full a row's bar is and what a visit adds to the level's progress.

#include <string>
#include <vector>

#include "game/storage/StorageLevelSO.h"

class Player;

// Highest profit first; among equal profits the later seat comes first, so
// the player (last seat) leads every tie.
std::vector<Player*> RankByProfit(std::vector<Player>& persons);

// Dense ranks of profits already in ranking order: 0 for the first row, one
// more for each change of profit.
std::vector<int> DenseRanks(const std::vector<int>& rankedProfits);

// Clamp01(|profit| / goal) in single precision; with no goal any non-zero
// profit fills the bar and a zero profit leaves it empty.
float ResultBarFraction(int profit, int goal);

// "+$1250" or "-$300": the sign, "$" and the whole number.
std::string SignedMoneyText(int signedValue, float shownMagnitude);

// What a visit adds to the level's progress; never negative.
int LevelProgressIncrement(StorageGoalType goalType, int playerProfit, int firstOpponentProfit);

// Progress plus a non-negative increment, saturating at the 32-bit limit.
int AddToProgress(int progress, int increment);
