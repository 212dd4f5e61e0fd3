#pragma once
// Offers each city's in-city auctions of collectible items on its page, and
// holds the daily and the weekly auction the map's timers offer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CityController;
class SpecialLevelController;
struct SpecialAuctionSO;

class SpecialLevelManager : public engine::Component {
public:
    std::vector<const SpecialAuctionSO*> AllSpecialLevels;  // every auction of the data; not read
    const SpecialAuctionSO* DaylyAuction = nullptr;
    const SpecialAuctionSO* WeeklyAuction = nullptr;

    void LoadLevels(const std::vector<engine::Ref<CityController>>& AllCityes);
    // A city's first and second auction are offered only when their kind is Collections.
    void SetSpecialLevels(const std::vector<engine::Ref<CityController>>& AllCityes);
};

// The special auctions of one city page; kept for its list, it fills nothing.
class CitySpecialAuctionsController : public engine::Component {
public:
    std::vector<engine::Ref<SpecialLevelController>> SpecialAuctions;

    void FillSpecialAuctions() {}
};
