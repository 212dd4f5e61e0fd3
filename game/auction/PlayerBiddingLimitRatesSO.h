#pragma once
// The ratios opponents' bidding limits are drawn from (design data).

#include <vector>

struct PlayerBiddingLimitRatesSO {
    std::vector<float> BiddingRates;
    std::vector<float> BiddingRatesCopy;

    PlayerBiddingLimitRatesSO() = default;
    explicit PlayerBiddingLimitRatesSO(std::vector<float> rates) : BiddingRates(std::move(rates)) { Initialize(); }

    void Initialize() { BiddingRatesCopy = BiddingRates; }
    // Draws from the working copy, which refills when used up; 0 for no ratios.
    float GiveMeRandomPhrase();
    float GiveMeNextPhrase();
};
