/*
 * Draws ratios from a working copy, each entry once, before refilling it from the source list. The
 * second empty check catches a source with no ratios, which a refill cannot help.
 */
#include "game/auction/PlayerBiddingLimitRatesSO.h"

#include "game/core/Utility.h"

float PlayerBiddingLimitRatesSO::GiveMeRandomPhrase()
{
    if (BiddingRatesCopy.empty()) Initialize();
    if (BiddingRatesCopy.empty()) return 0;
    return *Utility::RandomFromListRemove(BiddingRatesCopy);
}

float PlayerBiddingLimitRatesSO::GiveMeNextPhrase()
{
    if (BiddingRatesCopy.empty()) Initialize();
    if (BiddingRatesCopy.empty()) return 0;
    return *Utility::FirstFromListRemove(BiddingRatesCopy);
}
