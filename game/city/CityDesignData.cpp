/*
 * Four text files are parsed into plain records, then joined with the item and auction data into
 * the cities, levels, special auctions and timed schedules the map uses. Load takes the texts from
 * disk and LoadSources takes them from the caller; both end in Read. Read works in a fixed order:
 * parse everything, build the special auctions, then resolve the timed auctions and city pages
 * that refer to them by id. Errors are collected, not thrown, so one run reports as many as it
 * can, and broken entries are dropped or left with null parts.
 */
#include "game/city/CityDesignData.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/Resources.h"
#include "game/auction/AuctionDesignData.h"
#include "game/core/GameDataCache.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/storage/StorageDesignData.h"

namespace {

using engine::DataReader;

const engine::EnumNames<StorageGoalType>& GoalNames()
{
    static const engine::EnumNames<StorageGoalType> names = {{"EarnMoney", StorageGoalType::EarnMoney},
                                                             {"BeatOpponent", StorageGoalType::BeatOpponent},
                                                             {"NONE", StorageGoalType::NONE}};
    return names;
}

const engine::EnumNames<StorageStakes>& StakesNames()
{
    static const engine::EnumNames<StorageStakes> names = {{"S", StorageStakes::S},
                                                           {"SS", StorageStakes::SS},
                                                           {"SSS", StorageStakes::SSS},
                                                           {"SSSS", StorageStakes::SSSS},
                                                           {"SSSSS", StorageStakes::SSSSS}};
    return names;
}

const engine::EnumNames<CityRibonColor>& RibbonNames()
{
    static const engine::EnumNames<CityRibonColor> names = {
        {"Orange", CityRibonColor::Orange}, {"Yellow", CityRibonColor::Yellow}, {"Green", CityRibonColor::Green}};
    return names;
}

const engine::EnumNames<SpecialAuctionItemsType>& SpecialNames()
{
    static const engine::EnumNames<SpecialAuctionItemsType> names = {{"NONE", SpecialAuctionItemsType::NONE},
                                                                     {"Special", SpecialAuctionItemsType::Special},
                                                                     {"Collections", SpecialAuctionItemsType::Collections}};
    return names;
}

const engine::EnumNames<GameTakeTypes>& TakeNames()
{
    static const engine::EnumNames<GameTakeTypes> names = {{"NONE", GameTakeTypes::NONE},
                                                           {"Money", GameTakeTypes::Money},
                                                           {"Gems", GameTakeTypes::Gems},
                                                           {"Energy", GameTakeTypes::Energy}};
    return names;
}

const engine::EnumNames<AuctionType>& AuctionTypeNames()
{
    static const engine::EnumNames<AuctionType> names = {
        {"InCity", AuctionType::InCity}, {"Dayly", AuctionType::Dayly}, {"Weekly", AuctionType::Weekly}};
    return names;
}

// Only these two names are offered to the reader for a timed auction's stamp; Read then checks
// that the stamp fits the auction's id.
const engine::EnumNames<AllTimeStampTypes>& TimedStampNames()
{
    static const engine::EnumNames<AllTimeStampTypes> names = {{"NextDaylyTimestamp", AllTimeStampTypes::NextDaylyTimestamp},
                                                               {"NextWeeklyTimestamp", AllTimeStampTypes::NextWeeklyTimestamp}};
    return names;
}

// A special auction as its file names its pools, before they are looked up in the item data.
struct SpecialAuctionRecord {
    SpecialAuctionSO auction;
    // Kept as ids at this stage. Read looks them up later, where a missing pool can be reported
    // together with the auction's name.
    std::string specials, collections;
};

SpecialAuctionRecord ReadSpecialAuction(DataReader& r)
{
    SpecialAuctionRecord rec;
    SpecialAuctionSO& a = rec.auction;
    a.name = r.String("id", false);
    a.auctionType = r.Enum("auctionType", AuctionTypeNames());
    a.specialAuction = r.Enum("specialAuction", SpecialNames());
    // The lower bound of 1 rules out an auction without units; MaxUnits is the same upper bound
    // that ReadLevel uses.
    a.StorageUnitsCount = r.Int("StorageUnitsCount", {1, CityDesignData::MaxUnits});
    a.storageStakes = r.Enum("storageStakes", StakesNames());
    a.ColectionSprite = r.OptionalString("ColectionSprite", "");
    a.SpecialItemSettings.ItemProbability = r.Int("SpecialItemProbability", {0, 100});
    a.CollectionItemSettings.ItemProbability = r.Int("CollectionItemProbability", {0, 100});
    rec.specials = r.String("SpecialStorageObjects", false);
    rec.collections = r.String("CollectionObjects", false);
    return rec;
}

// The auction is named by its id here, because the special auctions it can refer to are built only
// after all four texts are parsed.
struct TimedAuctionRecord {
    std::string id, auction;
    AllTimeStampTypes WhatToSave = AllTimeStampTypes::NextDaylyTimestamp;
    TimeBasedRepeatableSettings settings;
};

TimedAuctionRecord ReadTimedAuction(DataReader& r)
{
    TimedAuctionRecord rec;
    rec.id = r.String("id", false);
    rec.auction = r.String("Auction", false);
    rec.WhatToSave = r.Enum("WhatToSave", TimedStampNames());
    rec.settings = r.Object<TimeBasedRepeatableSettings>("TimedAuctionSettings", TimeBasedRepeatableSettings::Read);
    return rec;
}

// What the map adds to a city of the item data.
struct CityPage {
    MapCityIndex CityIndex = MapCityIndex::City_01;
    std::string CityBGImage;
    CityRibonColor RibbonColor = CityRibonColor::Orange;
    // Shared, so each city built from this page keeps the price alive by itself, even after the
    // page's record is gone.
    std::shared_ptr<const SomethingForSomethigSO> UnlocCitySettings;
    SpecialAuctionItemsType FirstSpecial = SpecialAuctionItemsType::NONE;
    SpecialAuctionItemsType SecondSpecial = SpecialAuctionItemsType::NONE;
    std::string FirstSpecialAuction, SecondSpecialAuction;  // ids; empty: none
};

CityPage ReadPage(DataReader& r)
{
    CityPage page;
    // The key that joins this page to a city of the item data.
    page.CityIndex = r.Enum("CityIndex", MapCityIndexNames());
    page.CityBGImage = r.String("CityBGImage");  // empty: the page draws its own ground
    page.RibbonColor = r.Enum("RibbonColor", RibbonNames());
    page.UnlocCitySettings = std::make_shared<const SomethingForSomethigSO>(
        r.Object<SomethingForSomethigSO>("UnlocCitySettings", [](DataReader& u) {
            SomethingForSomethigSO price;
            price.Take = u.Enum("Take", TakeNames());
            price.howMuchTake = u.Int("howMuchTake", engine::DataRange<int>::AtLeast(0));
            price.NeedToWatchAd = u.Int("NeedToWatchAd", engine::DataRange<int>::AtLeast(0));
            // A rule across two fields, which the range of howMuchTake cannot express: Gems with 0
            // is reported, NONE with 0 passes.
            if (price.Take != GameTakeTypes::NONE && price.howMuchTake == 0)
                u.Error("howMuchTake", "a price taken from a counter must be above 0");
            return price;
        }));
    page.FirstSpecial = r.Enum("FirstSpecial", SpecialNames());
    page.SecondSpecial = r.Enum("SecondSpecial", SpecialNames());
    // Optional while the kinds above are required. Whether a kind needs its auction is decided in
    // Read, once the ids can be looked up.
    page.FirstSpecialAuction = r.OptionalString("FirstSpecialAuction", "");
    page.SecondSpecialAuction = r.OptionalString("SecondSpecialAuction", "");
    return page;
}

StorageLevelSO ReadLevel(DataReader& r)
{
    StorageLevelSO level;
    level.name = r.String("id", false);
    // Levels stand in one flat file and name their city; Read counts them per city afterwards.
    level.BelongsToCity = r.Enum("BelongsToCity", MapCityIndexNames());
    level.StorageUnitsCount = r.Int("StorageUnitsCount", {1, CityDesignData::MaxUnits});
    level.storageStakes = r.Enum("storageStakes", StakesNames());
    level.WhatToDo = r.Enum("WhatToDo", GoalNames());
    level.StorageGoal = r.Int("StorageGoal", engine::DataRange<int>::AtLeast(0));
    level.CollectionItemSettings.ItemProbability = r.Int("CollectionItemProbability", {0, 100});
    level.SpecialItemSettings.ItemProbability = r.Int("SpecialItemProbability", {0, 100});
    return level;
}

// Returns the name together with the text, because the name is what later errors are filed under.
CityDesignData::FileText ReadFile(const std::filesystem::path& root, const std::string& name,
                                  std::vector<engine::DataError>& errors)
{
    // Binary mode keeps the bytes as they are, with no newline translation by the platform.
    std::ifstream in(root / name, std::ios::binary);
    if (!in) {
        errors.push_back({name, "", "file not found (" + (root / name).string() + ")"});
        // An empty list still parses, so the other files are read and checked in the same run. For
        // the map, levels and timed files, the minimum counts in Read then fail as well.
        return {name, "[]"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

} // namespace

bool CityDesignData::Load(const std::filesystem::path& dataDir)
{
    // An empty path stands for the game's own data folder.
    const std::filesystem::path root = dataDir.empty() ? engine::Resources::DataDir() : dataDir;
    std::vector<engine::DataError> fileErrors;
    // Braces evaluate from left to right, so missing files are reported in the order map, levels,
    // specials, timed.
    Sources sources{ReadFile(root, MapFile, fileErrors), ReadFile(root, LevelsFile, fileErrors),
                    ReadFile(root, SpecialsFile, fileErrors), ReadFile(root, TimedFile, fileErrors)};
    // The result is ignored because Read knows nothing of missing files. It also clears errors_,
    // which is why those are gathered apart and put in front only afterwards; ok() then judges
    // both.
    Read(sources, GameItemData().Cities());
    errors_.insert(errors_.begin(), fileErrors.begin(), fileErrors.end());
    return ok();
}

// Replaces only the four texts and the list of cities. Item groups, collections and default
// characters are still looked up in the game's shared item and auction data.
bool CityDesignData::LoadSources(const Sources& sources, const std::vector<const CitiesSO*>& itemCities)
{
    return Read(sources, itemCities);
}

bool CityDesignData::Read(const Sources& sources, const std::vector<const CitiesSO*>& itemCities)
{
    // A new registry frees the records of an earlier load, and levels_ points straight into them.
    // All lists are therefore emptied before anything is read, and pointers taken from an earlier
    // load must not be kept across this call.
    registry_ = std::make_unique<engine::DataRegistry>();
    errors_.clear();
    cityRecords_.clear();
    cities_.clear();
    levels_.clear();
    specialRecords_.clear();
    specials_.clear();
    dayly_ = weekly_ = {};

    engine::DataRegistry& data = *registry_;
    data.LoadText<CityPage>(sources.map.first, sources.map.second, ReadPage);
    data.LoadText<StorageLevelSO>(sources.levels.first, sources.levels.second, ReadLevel);
    data.LoadText<SpecialAuctionRecord>(sources.specials.first, sources.specials.second, ReadSpecialAuction);
    data.LoadText<TimedAuctionRecord>(sources.timed.first, sources.timed.second, ReadTimedAuction);
    // The map and the levels need at least one entry, the timed file its two named ones. The
    // specials have no minimum; a reference to an absent one is reported where it is resolved.
    data.Require<CityPage>(sources.map.first, 1);
    data.Require<StorageLevelSO>(sources.levels.first, 1);  // a map without levels has nothing to play
    data.Require<TimedAuctionRecord>(sources.timed.first, 2, {"DaylyAuction", "WeeklyAuction"});
    data.Finish();
    // Copied after Finish, so the registry's findings come first; the checks below add straight to
    // errors_.
    errors_ = data.errors();

    // Filled completely before the timed auctions and the cities are handled, since both resolve
    // their ids through it.
    std::map<std::string, const SpecialAuctionSO*> auctions;
    for (const SpecialAuctionRecord* rec : data.All<SpecialAuctionRecord>()) {
        // The registry hands out const records, so a copy receives the pools. It lives on the
        // heap, so its address stays valid while specialRecords_ grows.
        auto auction = std::make_unique<SpecialAuctionSO>(rec->auction);
        auction->SpecialStorageObjects = GameItemData().FindGroup(rec->specials);
        auction->CollectionObjects = GameItemData().FindCollections(rec->collections);
        // An auction with an unknown pool is still listed, with that pointer null, so entries that
        // name it by id do not raise a second, misleading error.
        if (!auction->SpecialStorageObjects)
            errors_.push_back({sources.specials.first, auction->name + ".SpecialStorageObjects",
                               "no item group " + rec->specials + " in the item data"});
        if (!auction->CollectionObjects)
            errors_.push_back({sources.specials.first, auction->name + ".CollectionObjects",
                               "no collections " + rec->collections + " in the item data"});
        // The raw pointers are taken before the move below empties auction.
        auctions[auction->name] = auction.get();
        specials_.push_back(auction.get());
        specialRecords_.push_back(std::move(auction));
    }
    // An in-city auction by its id, reported when the id names none.
    auto auctionOf = [&](const std::string& id, const std::string& field) -> const SpecialAuctionSO* {
        // An empty id means no auction and is no error here; a filled id that matches nothing
        // gives null and an error under the given field.
        if (id.empty()) return nullptr;
        auto found = auctions.find(id);
        if (found != auctions.end()) return found->second;
        errors_.push_back({sources.map.first, field, "no special auction " + id + " in " + sources.specials.first});
        return nullptr;
    };
    for (const TimedAuctionRecord* rec : data.All<TimedAuctionRecord>()) {
        const bool daily = rec->id == "DaylyAuction";
        // Other ids are passed over without a report of their own.
        if (!daily && rec->id != "WeeklyAuction") continue;
        const AllTimeStampTypes own = daily ? AllTimeStampTypes::NextDaylyTimestamp : AllTimeStampTypes::NextWeeklyTimestamp;
        // Each auction may keep only its own stamp, so two filled schedules never share one. A
        // WeeklyAuction with NextDaylyTimestamp is reported and weekly_ stays as it was reset
        // above.
        if (rec->WhatToSave != own) {
            errors_.push_back({sources.timed.first, rec->id + ".WhatToSave",
                               daily ? "the daily auction keeps NextDaylyTimestamp" : "the weekly auction keeps NextWeeklyTimestamp"});
            continue;
        }
        TimedAuctionSchedule& schedule = daily ? dayly_ : weekly_;
        schedule.WhatToSave = own;
        schedule.TimedAuctionSettings = rec->settings;
        schedule.Auction = auctionOf(rec->auction, rec->id + ".Auction");
    }

    // Indexed by city for the join below. emplace leaves an existing entry alone, which is what
    // makes the first page of a city count.
    std::map<MapCityIndex, const CityPage*> pages;
    for (const CityPage* page : data.All<CityPage>())
        if (!pages.emplace(page->CityIndex, page).second)
            errors_.push_back({sources.map.first, "",
                               "city " + std::string(MapCityIndexNames()[size_t(page->CityIndex)].first) +
                                   " is described twice; the first one counts"});
    for (const CitiesSO* itemCity : itemCities) {
        if (!itemCity) continue;
        // Works on a copy, so the map's fields are added without changing the item data.
        auto city = std::make_unique<CitiesSO>(*itemCity);
        // Uses the enum's value as a position, so it relies on the name table listing the cities
        // in enum order from 0.
        const std::string name(MapCityIndexNames()[size_t(city->CityIndex)].first);
        if (auto page = pages.find(city->CityIndex); page != pages.end()) {
            city->CityBGImage = page->second->CityBGImage;
            city->RibbonColor = page->second->RibbonColor;
            city->UnlocCitySettings = page->second->UnlocCitySettings;
            city->FirstSpecial = page->second->FirstSpecial;
            city->SecondSpecial = page->second->SecondSpecial;
            city->FirstSpecialAuction = auctionOf(page->second->FirstSpecialAuction, name + ".FirstSpecialAuction");
            city->SecondSpecialAuction = auctionOf(page->second->SecondSpecialAuction, name + ".SecondSpecialAuction");
            // A kind the map offers needs its auction.
            if (city->FirstSpecial == SpecialAuctionItemsType::Collections && !city->FirstSpecialAuction)
                errors_.push_back({sources.map.first, name + ".FirstSpecialAuction", "a Collections auction needs its auction"});
            // An empty id is caught only here, while an unknown one has already been reported by
            // auctionOf and gives a second entry. Only the kind Collections is checked; Special
            // passes without an auction.
            if (city->SecondSpecial == SpecialAuctionItemsType::Collections && !city->SecondSpecialAuction)
                errors_.push_back({sources.map.first, name + ".SecondSpecialAuction", "a Collections auction needs its auction"});
        } else {
            // The city is still added below, with just what the item data gives it.
            errors_.push_back({sources.map.first, "", "no page for " + name + ", a city of the item data"});
        }
        // Characters set in the item data win; the auction data only fills an empty list.
        if (city->Characters.empty()) city->Characters = GameAuctionData().CharactersOf(city->CityIndex);
        // The pointer is taken before the move, and stays valid because the city itself does not
        // move in memory.
        cities_.push_back(city.get());
        cityRecords_.push_back(std::move(city));
    }
    // Only the list of pointers is sorted, cityRecords_ keeps its order. Being stable, the sort
    // leaves cities with the same index in the order of the item data.
    std::stable_sort(cities_.begin(), cities_.end(),
                     [](const CitiesSO* a, const CitiesSO* b) { return a->CityIndex < b->CityIndex; });

    std::map<MapCityIndex, size_t> perCity;
    for (const StorageLevelSO* level : data.All<StorageLevelSO>()) {
        // A city's count starts at 0 and is raised before the test. With the limit of 10 that the
        // message names, the tenth level gives 10 and stays, the eleventh gives 11 and is left
        // out.
        if (++perCity[level->BelongsToCity] > MaxLevelsPerCity) {
            errors_.push_back({sources.levels.first, level->name + ".BelongsToCity",
                               "more than 10 levels in " +
                                   std::string(MapCityIndexNames()[size_t(level->BelongsToCity)].first) +
                                   "; the level is left out"});
            continue;
        }
        // Points into the registry, which therefore has to live as long as this list is used.
        levels_.push_back(level);
    }
    return ok();
}

std::string CityDesignData::ErrorReport() const
{
    // Returns an empty text when there is nothing to report. Otherwise a heading such as "City
    // design data has 2 errors:" is followed by one indented line per error, with no newline at
    // the end.
    if (errors_.empty()) return {};
    std::ostringstream s;
    s << "City design data has " << errors_.size() << (errors_.size() == 1 ? " error:" : " errors:");
    for (const auto& e : errors_) s << "\n  " << e.ToString();
    return s.str();
}

const CityDesignData& GameCityData() { return CachedGameData<CityDesignData>(); }
