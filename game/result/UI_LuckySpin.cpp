/*
 * Zeroes the prize, waits, then writes the fixed one, so PriceWon is final only when the routine
 * ends.
 */
#include "game/result/UI_LuckySpin.h"

engine::Routine UI_LuckySpin::SkippablePlayRoutine(LuckySpinManager* luckySpingMgr, bool isFree)
{
    ++RunCount;
    LastRunWasFree = isFree;
    if (luckySpingMgr) luckySpingMgr->PriceWon = 0;
    co_await engine::Seconds(StandInSeconds);
    if (luckySpingMgr) luckySpingMgr->PriceWon = StandInPrize;
}
