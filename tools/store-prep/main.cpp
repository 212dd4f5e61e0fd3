// store-prep: writes a saved record into a data folder before a scripted run,
// so the run can start where a test needs the game to be.
//
//   store-prep DIR lessons-done       the bidding and power-up lessons, and the city's lessons
//                                     after them, count as visited: the next garage visit is an
//                                     ordinary one and the map stays on the first facility
//   store-prep DIR pawn-shop ID...    the pawn shop is open (its city button alerting) with the
//                                     items of these ids in its inventory (at most 7)
//   store-prep DIR diamonds N         the stored player (a started game's) has N diamonds
//   store-prep DIR found ID...        the items of these ids count as found before (0 to 1999)
//   store-prep DIR city CITY LEVEL [PROGRESS]
//                                     the player stands at level number LEVEL (1 to 10) of the
//                                     city CITY (City_01 to City_10), the city paid for, the level's
//                                     progress PROGRESS (0 without) and not yet judged: at or above
//                                     its goal, the next check finishes it
//   store-prep DIR stamp TYPE MINUTES the saved stamp TYPE (its number, 0 to 17) lies MINUTES
//                                     from the local now (negative: past); the others unset
//
// The other records are left to the game, which makes first-run ones for what is missing.
// Exit 0 when written; 1 with a one-line error on standard error.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/SaveLoadController.h"
#include "game/core/records/CollectedObjectSavedData.h"
#include "game/core/records/CitySavedData.h"
#include "game/core/records/PawnShopData.h"
#include "game/core/records/TimeStampData.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/core/records/TutorialProgressData.h"

namespace {
int Usage()
{
    std::cerr << "usage: store-prep DIR lessons-done | store-prep DIR pawn-shop ID... | store-prep DIR found ID..."
                 " | store-prep DIR city CITY LEVEL [PROGRESS] | store-prep DIR stamp TYPE MINUTES"
                 " | store-prep DIR diamonds N\n";
    return 1;
}

// The record stored under key, or a new one when there is none; none (with a line) when it cannot be read.
template <class T>
std::optional<T> Stored(const engine::PreferenceStore& store, const std::string& key)
{
    if (!store.HasKey(key)) return T{};
    std::string error;
    std::optional<T> record = SaveLoadController::LoadBinaryFromString<T>(store.GetString(key), &error);
    if (!record) std::cerr << "store-prep: the stored " << key << " cannot be read: " << error << "\n";
    return record;
}

// The item ids from argv[first] on; false after a one-line error on one that is not an id.
bool ItemIds(int argc, char** argv, int first, std::vector<int>& ids)
{
    for (int i = first; i < argc; ++i) {
        try {
            ids.push_back(std::stoi(argv[i]));
        } catch (const std::exception&) {
            std::cerr << "store-prep: \"" << argv[i] << "\" is not an item id\n";
            return false;
        }
    }
    return true;
}

// A whole number within lo..hi, or none with the error said.
std::optional<int> Number(const std::string& text, int lo, int hi, const char* what)
{
    try {
        size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used == text.size() && n >= lo && n <= hi) return n;
    } catch (const std::exception&) {
    }
    std::cerr << "store-prep: \"" << text << "\" is not " << what << " (" << lo << " to " << hi << ")\n";
    return std::nullopt;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return Usage();
    const std::string mode = argv[2];
    std::string key, text;
    engine::PreferenceStore store = engine::PreferenceStore::Open(argv[1]);
    if (mode == "lessons-done" && argc == 3) {
        TutorialProgressData lessons;
        lessons.Add(TutorialProgressGlobal::BiddingIntroduction);
        lessons.Add(TutorialProgressGlobal::PowerUpsIntroduction);
        lessons.Add(TutorialProgressGlobal::City01BossIntroduction);
        key = "TutorialProgress";
        text = SaveLoadController::SaveToStringBinary(lessons);
    } else if (mode == "pawn-shop" && argc <= 3 + PawnShopData::InventoryPlaces) {
        std::vector<int> ids;
        if (!ItemIds(argc, argv, 3, ids)) return 1;
        PawnShopData shop(PawnShopState::EnabledSell, PawnShopButtonState::ENABLEDALERT, PawnShopData::FirstRunSlotTypes(),
                          {}, ids);
        shop.pawnShopEnabled = true;
        key = "pawnShopData";
        text = SaveLoadController::SaveToStringBinary(shop);
    } else if (mode == "found") {
        std::vector<int> ids;
        if (!ItemIds(argc, argv, 3, ids)) return 1;
        CollectedObjectSavedData found;
        for (int id : ids) {
            if (id < 0 || id >= static_cast<int>(found.AllObjects.size())) {
                std::cerr << "store-prep: item id " << id << " is outside 0 to 1999\n";
                return 1;
            }
            found.AddToArray(id);
        }
        key = "AllObjects";
        text = SaveLoadController::SaveToStringBinary(found);
    } else if (mode == "city" && (argc == 5 || argc == 6)) {
        const MapCityIndex* city = nullptr;
        for (const auto& [name, value] : MapCityIndexNames())
            if (name == argv[3]) city = &value;
        const std::optional<int> level = Number(argv[4], 1, 10, "a level number");
        const std::optional<int> progress = argc == 6 ? Number(argv[5], 0, 100000000, "a progress") : std::optional<int>(0);
        if (!city) std::cerr << "store-prep: \"" << argv[3] << "\" is not a city (City_01 to City_10)\n";
        if (!city || !level || !progress) return 1;
        CitySavedData saved(*city, LevelSaveableData(static_cast<StorageLevelSO_LevelId>(*level - 1), *progress, false),
                            false);
        key = "CityData";
        text = SaveLoadController::SaveToStringBinary(saved);
    } else if (mode == "stamp" && argc == 5) {
        const std::optional<int> type = Number(argv[3], 0, AllTimeStampTypesCount - 1, "a stamp number");
        const std::optional<int> minutes = Number(argv[4], -100000, 100000, "a number of minutes");
        if (!type || !minutes) return 1;
        TimeStampData stamps(std::vector<engine::DateTime>(AllTimeStampTypesCount, engine::DateTime::MinValue()));
        stamps.TimeStampsArray[static_cast<size_t>(*type)] = engine::Clock::Now().AddMinutes(*minutes);
        key = "TimeStampData";
        text = SaveLoadController::SaveToStringBinary(stamps);
    } else if (mode == "diamonds" && argc == 4) {
        const std::optional<int> diamonds = Number(argv[3], 0, 100000000, "a number of diamonds");
        if (!diamonds) return 1;
        if (!store.HasKey("PlayerData")) {
            std::cerr << "store-prep: no stored player to give diamonds to\n";
            return 1;
        }
        std::optional<PlayerSavedData> player = Stored<PlayerSavedData>(store, "PlayerData");
        if (!player) return 1;
        player->DimondsCount = *diamonds;
        key = "PlayerData";
        text = SaveLoadController::SaveToStringBinary(*player);
    } else {
        return Usage();
    }
    if (!store.SetString(key, text)) {
        std::cerr << "store-prep: the store in " << argv[1] << " could not be written\n";
        return 1;
    }
    return 0;
}
