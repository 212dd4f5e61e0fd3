// Saved records are checked against what the game itself writes: a slot holding anything
// else is kept aside under "<slot>.corrupt" and starts from its first-run record, with a log
// line naming slot, field and value; the values the game does write load as they are.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>

#include "tests/core/HubStart.h"
#include "engine/core/Log.h"
#include "game/counters/LevelUpManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadManager.h"

namespace {

using Store = std::map<std::string, std::string>;

// Starts the hub as the game builds it over a store holding `slots`; returns the store after
// start-up and the log lines of the start-up.
struct Started {
    // Everything the store holds once the hub has run, including any "<slot>.corrupt" keys, so
    // whole stores can be compared.
    Store store;
    std::vector<std::string> log;
    // The tests dereference its members after WithHub has returned, so the records they point to
    // must outlive the hub.
    DataToSave live;
    int levelOneEnds = 0, levelThreeEnds = 0;  // the hub's level thresholds
};

// Fills an in-memory store, runs the hub over it once and gathers the results. An empty `slots`
// gives the first-run records that the tests use as their baseline.
Started StartHubOver(const Store& slots)
{
    // Comes before the writes below so that they land in the in-memory store. Callers count on
    // each run starting without the slots of the run before.
    PlayerPrefs::UseInMemory();
    for (const auto& [key, text] : slots) PlayerPrefs::Store().SetString(key, text);
    Started out;
    // Created before the hub, because the lines the tests look for are logged while the hub
    // starts.
    engine::LogCapture log;
    // The hub is only handed to this callback, so what the tests need from it is copied out here.
    WithHub([&out](PernamentScene& hub) {
        out.live = hub.saveLoadMgr->LastSavedData;
        out.levelOneEnds = hub.levelUpManager->PointsToNextLevel(1);
        out.levelThreeEnds = hub.levelUpManager->PointsToNextLevel(3);
    });
    // Read after WithHub has returned, so it shows what start-up left in the store and not just
    // what was put in.
    for (const std::string& key : PlayerPrefs::Store().Keys()) out.store[key] = PlayerPrefs::GetString(key);
    out.log = log.Lines();
    return out;
}

// The text has to lie within one log line; a match spread over two lines is not found.
bool LogHas(const Started& run, const std::string& text)
{
    for (const auto& line : run.log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Encodes a changed copy of a record just as the game would save it, so only the edited field can
// be at fault. T cannot be deduced from a lambda passed as std::function, which is why callers
// name it.
template <typename T>
std::string Edited(const T& record, const std::function<void(T&)>& edit)
{
    T copy = record;
    edit(copy);
    return SaveLoadController::SaveToStringBinary(copy);
}

TEST(SavedDataRanges, AValueTheGameNeverWritesSendsTheSlotAsideToItsFirstRunRecord)
{
    const Started fresh = StartHubOver({});
    // Stops the test here, since the next lines dereference the records.
    ASSERT_TRUE(fresh.live.PlayerSavedData);
    const PlayerSavedData player = *fresh.live.PlayerSavedData;
    const CitySavedData city = *fresh.live.CurrentCityData;
    const LeagueData league = *fresh.live.leagueData;
    const PawnShopData shop = *fresh.live.pawnShopData;
    const GlobalSettings settings = *fresh.live.globalSettings;
    using P = PlayerSavedData;
    // Each row holds a slot, its encoded record with one bad value, and the field and value
    // expected in the log. For lists the logged name carries the index: the tutorial row puts a
    // good value at 0 and 11 at 1, so it expects "[1].value 11".
    const struct {
        const char* slot;
        std::string text;
        const char* logged;
    } cases[] = {
        {"CityData", Edited<CitySavedData>(city, [](auto& c) { c.CityIndex = static_cast<MapCityIndex>(99); }), "CityIndex 99"},
        {"CityData", Edited<CitySavedData>(city, [](auto& c) { c.CityIndex = static_cast<MapCityIndex>(-1); }), "CityIndex -1"},
        {"CityData", Edited<CitySavedData>(city, [](auto& c) { c.LastlevelData.levelId = static_cast<StorageLevelSO_LevelId>(11); }),
         "levelId 11"},
        {"CityData", Edited<CitySavedData>(city, [](auto& c) { c.LastlevelData.progress = -1; }), "progress -1"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.MoneyCount = -1; }), "MoneyCount -1"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.DimondsCount = INT_MIN; }), "DimondsCount -2147483648"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.EnergyCount = -3; }), "EnergyCount -3"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.PowerupKickofCount = -1; }), "PowerupKickofCount -1"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.PowerupXrayCount = -1; }), "PowerupXrayCount -1"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.PowerupApprisalCount = -1; }), "PowerupApprisalCount -1"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.LevelPoints = -1; }), "LevelPoints -1"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.PlayerLevel = 0; }), "PlayerLevel 0"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.playerGender = static_cast<CharacterGender>(2); }), "playerGender 2"},
        {"PlayerData", Edited<P>(player, [](P& p) { p.PlayerPictureID = -2; }), "PlayerPictureID -2"},
        {"leagueData", Edited<LeagueData>(league, [](auto& l) { l.leagueState = static_cast<LeagueState>(-1); }), "leagueState -1"},
        {"globalSettings", Edited<GlobalSettings>(settings, [](auto& g) { g.GameLanguage = static_cast<SystemLanguage>(43); }),
         "GameLanguage 43"},
        {"TutorialProgress",
         Edited<TutorialProgressData>({}, [](auto& t) { t.VisitedGlobalTutorials = {TutorialProgressGlobal::BiddingIntroduction, static_cast<TutorialProgressGlobal>(11)}; }),
         "VisitedGlobalTutorials[1].value 11"},
        {"pawnShopData", Edited<PawnShopData>(shop, [](auto& s) { s.SellSlots[2].itemState = static_cast<SellItemState>(3); }),
         "SellSlots[2].itemState 3"},
        {"pawnShopData", Edited<PawnShopData>(shop, [](auto& s) { s.PawnShopButtonState = static_cast<PawnShopButtonState>(7); }),
         "PawnShopButtonState 7"},
    };
    for (const auto& c : cases) {
        // All rows share the assertions below, so the trace tells which row failed.
        SCOPED_TRACE(c.logged);
        // Only the slot under test is filled; the others start as on a first run.
        const Started run = StartHubOver({{c.slot, c.text}});
        const std::string aside = std::string(c.slot) + ".corrupt";
        // An ASSERT, because at() on the next line would throw if the key were absent.
        ASSERT_TRUE(run.store.count(aside));
        // The rejected text must be kept byte for byte, not encoded again.
        EXPECT_EQ(run.store.at(aside), c.text);
        EXPECT_EQ(run.store.at(c.slot), fresh.store.at(c.slot)) << "the slot holds its first-run record";
        EXPECT_TRUE(LogHas(run, std::string("Saved slot ") + c.slot + " could not be read (")) << c.slot;
        EXPECT_TRUE(LogHas(run, c.logged));
    }
}

TEST(SavedDataRanges, EveryValueTheGameWritesLoadsAsItIs)
{
    const Started fresh = StartHubOver({});
    PlayerSavedData player(-1, CharacterGender::Female, "", 3, 0, 999, 0, INT_MAX, 0, 0, 0);  // energy above its cap
    // One below the threshold is the highest count that does not yet call for a level-up: with a
    // threshold of 500 it would be 499. It is read from the hub so that it follows the design
    // data.
    player.LevelPoints = fresh.levelThreeEnds - 1;
    CitySavedData city(MapCityIndex::City_10, LevelSaveableData(StorageLevelSO_LevelId::NONE, 0, true), true);
    // Differs from `city` in this one flag, so the loop below covers a city record both with and
    // without its last level.
    CitySavedData noLevel = city;
    noLevel.LastlevelDataIsNull = true;
    LeagueData league(LeagueType::Diamond, true, -987654);
    league.leagueState = LeagueState::WaitingforNewLeague;
    league.LeagueProgress = -2500;  // a visit at a loss lowers it
    TutorialProgressData tutorial;
    tutorial.VisitedGlobalTutorials = {TutorialProgressGlobal::NONE, TutorialProgressGlobal::BiddingIntroduction};
    PawnShopData shop(PawnShopState::EnabledSellAndPawn, PawnShopButtonState::ENABLEDALERT,
                      {SellItemType::EnabledByAd, SellItemType::Normal}, {}, {});
    shop.pawnShopEnabled = true;  // from the second city on the shop is unlocked at start
    shop.SellSlots[1].itemState = SellItemState::Occupied;

    for (const CitySavedData& c : {city, noLevel}) {
        // Holds every key that start-up leaves in the store, as the comparison below is exact. The
        // last two slots reuse first-run text because this test does not vary them.
        const Store slots = {
            {"PlayerData", SaveLoadController::SaveToStringBinary(player)},
            {"CityData", SaveLoadController::SaveToStringBinary(c)},
            {"leagueData", SaveLoadController::SaveToStringBinary(league)},
            {"TutorialProgress", SaveLoadController::SaveToStringBinary(tutorial)},
            {"globalSettings", SaveLoadController::SaveToStringBinary(GlobalSettings(SystemLanguage::Unknown, true, false, false))},
            {"pawnShopData", SaveLoadController::SaveToStringBinary(shop)},
            {"TimeStampData", fresh.store.at("TimeStampData")},
            {"AllObjects", fresh.store.at("AllObjects")},
        };
        const Started run = StartHubOver(slots);
        // Compares keys and text together, so a slot that is rewritten, added or set aside fails
        // the test.
        EXPECT_EQ(run.store, slots);
        EXPECT_FALSE(LogHas(run, "could not be read"));
    }
}

// A saved name longer than the player can type (an edited store) is cut to the typing limit on
// reading, by characters; a name within it loads as it is.
TEST(SavedDataRanges, ASavedNameIsCutToTheTypingLimit)
{
    const Started fresh = StartHubOver({});
    ASSERT_TRUE(fresh.live.PlayerSavedData);
    // Each é takes two bytes, so this name is 16 characters but 32 bytes; a limit counted in bytes
    // would cut it short.
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += "\xC3\xA9";  // é
    // The third name has 18 characters in 35 bytes and must come back as the first 16, with no é
    // split in half. The last adds a megabyte of text to the same start.
    const struct {
        std::string saved, loaded;
    } cases[] = {
        {sixteen, sixteen},
        {"Nick", "Nick"},
        {sixteen + "\xC3\xA9x", sixteen},
        {sixteen + std::string(1 << 20, 'x'), sixteen},
    };
    for (const auto& c : cases) {
        // Traces the length, as printing the longest name would flood the output.
        SCOPED_TRACE(c.saved.size());
        PlayerSavedData player = *fresh.live.PlayerSavedData;
        player.PlayerName = c.saved;
        const Started run = StartHubOver({{"PlayerData", SaveLoadController::SaveToStringBinary(player)}});
        EXPECT_EQ(run.live.PlayerSavedData->PlayerName, c.loaded);
        // Checks both directions: a cut must be logged, and a name that fits must not be.
        EXPECT_EQ(LogHas(run, "cut to them"), c.saved != c.loaded);
        // A long name is shortened in place; it does not send the whole profile aside.
        EXPECT_FALSE(run.store.count("PlayerData.corrupt"));
    }
}

// Lowering the thresholds in the design data leaves saved points at or above their level's
// threshold: the profile loads as it is and the next award settles the level-ups.
TEST(SavedDataRanges, PointsAtOrAboveTheirLevelsThresholdLoadAndLevelUpWithTheNextAward)
{
    const Started fresh = StartHubOver({});
    ASSERT_TRUE(fresh.live.PlayerSavedData);
    // Covers points exactly at the first threshold, points far enough to pass several levels, and
    // the largest int.
    for (int points : {fresh.levelOneEnds, fresh.levelThreeEnds * 2, INT_MAX}) {
        SCOPED_TRACE(points);
        PlayerSavedData player = *fresh.live.PlayerSavedData;
        player.LevelPoints = points;
        // The store is set up by hand because the award has to be made while the hub is alive, and
        // StartHubOver returns only after that.
        PlayerPrefs::UseInMemory();
        PlayerPrefs::Store().SetString("PlayerData", SaveLoadController::SaveToStringBinary(player));
        WithHub([points](PernamentScene& hub) {
            // A reference, not a copy, so the checks after the award see the updated record.
            const PlayerSavedData& p = *hub.saveLoadMgr->LastSavedData.PlayerSavedData;
            // Loading alone must leave the points untouched; the level-up comes with the call
            // below.
            EXPECT_EQ(p.LevelPoints, points);
            // Zeros are enough to trigger the settling, so the level-ups come from the saved
            // points alone.
            hub.levelUpManager->AddStoreAndShowValue(0, true, 0);
            EXPECT_GT(p.PlayerLevel, 1);
            // Measured against the level just reached, so stopping after one level-up with points
            // still over the next threshold would fail.
            EXPECT_LT(p.LevelPoints, hub.levelUpManager->PointsToNextLevel(p.PlayerLevel));
        });
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData.corrupt"));
    }
}

} // namespace
