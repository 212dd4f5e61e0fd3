#pragma once
// The city map's design data: every city complete (its page, unlock price
// and opponents beside the price range and item pools of the item data) and
// every level in authored order. Loaded once; the records are read-only and
// live as long as this object.
//
// Refused at load, with the file and field named: a level whose goal is
// below 0 or whose unit count is outside 1..MaxUnits, a city with more than
// MaxLevelsPerCity levels, and a city of the item data missing here; a
// special auction naming an item pool the item data lacks, a city whose
// in-city auction of kind Collections names no auction, and a daily or
// weekly schedule keeping another stamp than its own.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataRegistry.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/storage/CitiesSO.h"
#include "game/storage/SpecialAuctionSO.h"
#include "game/storage/StorageLevelSO.h"

// The schedule of the daily or the weekly auction: the stamp it keeps, when it
// comes round, and the auction it offers.
struct TimedAuctionSchedule {
    AllTimeStampTypes WhatToSave = AllTimeStampTypes::NextDaylyTimestamp;
    TimeBasedRepeatableSettings TimedAuctionSettings;
    const SpecialAuctionSO* Auction = nullptr;
};

class CityDesignData {
public:
    static constexpr size_t MaxLevelsPerCity = 10;
    static constexpr int MaxUnits = 6;  // the facility panel shows one icon per unit

    static constexpr const char* MapFile = "city/CityMap.json";
    static constexpr const char* LevelsFile = "city/Levels.json";
    static constexpr const char* SpecialsFile = "city/SpecialAuctions.json";
    static constexpr const char* TimedFile = "city/TimedAuctions.json";

    using FileText = std::pair<std::string, std::string>;
    struct Sources {
        FileText map, levels, specials, timed;
    };

    // The cities' item pools, price ranges and opponents come from the item
    // and auction data already loaded; the given lists stand in for them in tests.
    bool Load(const std::filesystem::path& dataDir = {});
    bool LoadSources(const Sources& sources, const std::vector<const CitiesSO*>& itemCities);

    bool ok() const { return errors_.empty(); }
    const std::vector<engine::DataError>& errors() const { return errors_; }
    std::string ErrorReport() const;

    // Every city in ascending CityIndex.
    const std::vector<const CitiesSO*>& Cities() const { return cities_; }
    // Every level in the order of its file.
    const std::vector<const StorageLevelSO*>& Levels() const { return levels_; }
    // Every special auction in the order of its file.
    const std::vector<const SpecialAuctionSO*>& SpecialAuctions() const { return specials_; }
    const TimedAuctionSchedule& DaylyAuction() const { return dayly_; }
    const TimedAuctionSchedule& WeeklyAuction() const { return weekly_; }

private:
    bool Read(const Sources& sources, const std::vector<const CitiesSO*>& itemCities);

    std::unique_ptr<engine::DataRegistry> registry_;
    std::vector<engine::DataError> errors_;
    std::vector<std::unique_ptr<CitiesSO>> cityRecords_;
    std::vector<const CitiesSO*> cities_;
    std::vector<const StorageLevelSO*> levels_;
    std::vector<std::unique_ptr<SpecialAuctionSO>> specialRecords_;
    std::vector<const SpecialAuctionSO*> specials_;
    TimedAuctionSchedule dayly_, weekly_;
};

// Loaded from the engine's data folder on first use; errors are logged then.
const CityDesignData& GameCityData();
