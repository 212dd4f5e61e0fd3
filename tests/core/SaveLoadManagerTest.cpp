/*
 * Checks that saved records survive being written, read, damaged and reset. Reference streams in
 * Base64 fix the byte format, and each is read into a record and written back for comparison. The
 * manager tests fill an in-memory store first and then call AwakeInitialize, which loads each slot
 * or gives it first-run values. The disk tests start a whole hub over a temporary folder and count
 * the writes of the store. The last test damages streams systematically and compares the two
 * readers with each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/core/HubStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serial/Base64.h"
#include "engine/serial/NrbfReader.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/RecordStream.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SaveLoadManager.h"
#include "game/counters/LevelUpManager.h"
#include "game/core/StorageObjectSO.h"
#include "game/core/TimeStampManager.h"

using namespace engine;
namespace nrbf = engine::nrbf;

namespace {

// Returns the fixture's Base64 text without its final line breaks, since the encoder adds none and
// the texts are compared whole. A missing file is reported as a failure and gives empty text.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(STORAGE_FIXTURES_DIR) + "/nrbf/" + name + ".b64");
    if (!in) ADD_FAILURE() << "missing fixture " << name << ".b64";
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Reading a fixture and writing the record again must give the formatter's bytes.
// Empty when the fixture is missing or unreadable (already a failure): callers
// that look inside ASSERT on it first.
template <typename T>
std::optional<T> RoundTrip(const std::string& fixture)
{
    // The error text is passed along so that a failed read says why, next to the name of the
    // fixture.
    std::string text = Fixture(fixture);
    std::string error;
    std::optional<T> record = SaveLoadController::LoadBinaryFromString<T>(text, &error);
    EXPECT_TRUE(record) << fixture << ": " << error;
    if (record) {
        // Comparing the written text with the fixture catches a field that is dropped, reordered
        // or given another type, even if no test looks at its value.
        EXPECT_EQ(SaveLoadController::SaveToStringBinary(*record), text) << fixture;
    }
    return record;
}

// Gives each test a manager over an empty in-memory store, with its first-run values and time
// stamps set by hand in place of a hub. AwakeInitialize is left to the tests, because many of them
// must fill the store before it runs.
class SaveLoadManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerPrefs::UseInMemory();
        GameObject* go = GameObject::Create("Save");
        manager = go->AddComponent<SaveLoadManager>();
        manager->FirstRunData = go->AddComponent<SaveLoadFirstRunValues>();
        manager->timeStampManager = go->AddComponent<TimeStampManager>();
    }
    Engine engine;
    SaveLoadManager* manager = nullptr;
};

} // namespace

// fn.operator()<Record>(fixture) for every fixture of the reference streams.
template <typename Fn>
void ForEveryFixture(Fn&& fn)
{
    // Each of the eight record types has a first-run and a populated stream. Together with the
    // player record that has a null name, that makes 17 calls.
    for (const char* variant : {"first", "populated"}) {
        const std::string v = variant;
        // The record type is given explicitly, because it cannot be deduced from the file name,
        // the only argument.
        fn.template operator()<TimeStampData>("TimeStampData." + v);
        fn.template operator()<CitySavedData>("CityData." + v);
        fn.template operator()<PlayerSavedData>("PlayerData." + v);
        fn.template operator()<CollectedObjectSavedData>("AllObjects." + v);
        fn.template operator()<TutorialProgressData>("TutorialProgress." + v);
        fn.template operator()<GlobalSettings>("globalSettings." + v);
        fn.template operator()<LeagueData>("leagueData." + v);
        fn.template operator()<PawnShopData>("pawnShopData." + v);
    }
    fn.template operator()<PlayerSavedData>("PlayerData.nullname");
}

TEST(SavedRecordStreams, EveryFixtureReadsAndWritesBackToTheSameBytes)
{
    ForEveryFixture([]<typename T>(const std::string& fixture) { RoundTrip<T>(fixture); });
    std::optional<PlayerSavedData> nullName = RoundTrip<PlayerSavedData>("PlayerData.nullname");
    ASSERT_TRUE(nullName);
    // A std::string cannot be null, so the record keeps a flag for it. Without the flag a null
    // name would be written back as an empty one and the bytes would differ.
    EXPECT_TRUE(nullName->PlayerNameIsNull);
}

TEST(SavedRecordStreams, PopulatedFixturesCarryTheirValues)
{
    std::optional<PlayerSavedData> p = RoundTrip<PlayerSavedData>("PlayerData.populated");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PlayerPictureID, 7);
    EXPECT_EQ(p->playerGender, CharacterGender::Female);
    // These two are the largest and the smallest 32-bit values, so a reader that narrows the
    // number or loses its sign shows up here.
    EXPECT_EQ(p->EnergyCount, 2147483647);
    EXPECT_EQ(p->DimondsCount, -2147483648);
    EXPECT_EQ(p->PowerupApprisalCount, 65536);
    // Quotes inside the name must come through as they are, without being escaped or cut.
    EXPECT_NE(p->PlayerName.find("\"quoted\""), std::string::npos);

    std::optional<CitySavedData> c = RoundTrip<CitySavedData>("CityData.populated");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->CityIndex, MapCityIndex::City_07);
    EXPECT_EQ(c->LastlevelData.levelId, StorageLevelSO_LevelId::Level_04);
    // A negative progress is kept as stored; reading the record does not correct it.
    EXPECT_EQ(c->LastlevelData.progress, -12345);
    EXPECT_TRUE(c->CityLocked);

    std::optional<TimeStampData> t = RoundTrip<TimeStampData>("TimeStampData.populated");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->TimeStampsArray.size(), 18u);
    // The full tick count is compared, so a loss of precision below a second would be noticed.
    EXPECT_EQ(t->TimeStampsArray[0].Ticks(), 638460954001234567);
    EXPECT_EQ(t->TimeStampsArray[16].Kind(), DateTimeKind::Utc);
    // A time stamp that was never set has to stay the minimum date.
    EXPECT_EQ(t->TimeStampsArray[6], DateTime::MinValue());

    std::optional<CollectedObjectSavedData> a = RoundTrip<CollectedObjectSavedData>("AllObjects.populated");
    ASSERT_TRUE(a);
    // The ids run from 0 to 1999, so this is the last valid flag.
    EXPECT_TRUE(a->IsObjectSaved(1999));
    EXPECT_FALSE(a->IsObjectSaved(2));

    std::optional<TutorialProgressData> tut = RoundTrip<TutorialProgressData>("TutorialProgress.populated");
    ASSERT_TRUE(tut);
    EXPECT_EQ(tut->VisitedGlobalTutorials.size(), 5u);
    EXPECT_EQ(tut->VisitedGlobalTutorials[3], TutorialProgressGlobal::LeagueIntroduction);

    std::optional<PawnShopData> shop = RoundTrip<PawnShopData>("pawnShopData.populated");
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->SellSlots.size(), 6u);
    // An occupied slot carries an item and a free one carries none; both kinds must survive the
    // reading.
    ASSERT_TRUE(shop->SellSlots[4].SlotItem);
    EXPECT_EQ(shop->SellSlots[4].SlotItem->ItemID, 7);
    EXPECT_FALSE(shop->SellSlots[2].SlotItem);
    EXPECT_EQ(shop->PawnShopButtonState, PawnShopButtonState::ENABLEDALERT);
}

TEST_F(SaveLoadManagerTest, EmptyStoreGetsEveryFirstRunRecordWrittenInOrder)
{
    manager->AwakeInitialize();
    // The log shows the order in which the slots are written, and each name appears once, so no
    // record is stored twice on a first start.
    EXPECT_EQ(PlayerPrefs::WriteLog(), (std::vector<std::string>{"PlayerData", "CityData", "leagueData", "pawnShopData",
                                                                 "TutorialProgress", "AllObjects", "TimeStampData",
                                                                 "globalSettings"}));
    // With English as the device language these are the formatter's own first-run streams.
    for (const char* slot : {"PlayerData", "CityData", "leagueData", "pawnShopData", "TutorialProgress", "AllObjects",
                             "TimeStampData"})
        EXPECT_EQ(PlayerPrefs::GetString(slot), Fixture(std::string(slot) + ".first")) << slot;
}

TEST_F(SaveLoadManagerTest, StoredSlotIsLoadedAndNotRewritten)
{
    // The fixture's record with its counters brought into the range the game writes.
    std::optional<PlayerSavedData> stored = RoundTrip<PlayerSavedData>("PlayerData.populated");
    ASSERT_TRUE(stored);
    // Counters outside the game's range could be corrected on loading, and that would cause the
    // rewrite this test says must not happen.
    stored->LevelPoints = 5;
    stored->DimondsCount = 0;
    stored->PowerupXrayCount = 0;
    // Written to the store directly, which leaves the write log empty, so the log below holds only
    // what the manager writes.
    PlayerPrefs::Store().SetString("PlayerData", SaveLoadController::SaveToStringBinary(*stored));
    manager->AwakeInitialize();
    const auto& log = PlayerPrefs::WriteLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "PlayerData"), 0);
    // There are eight slots and one is already filled, so seven get first-run records.
    EXPECT_EQ(log.size(), 7u);
    EXPECT_EQ(manager->LastSavedData.PlayerSavedData->MoneyCount, 1234567);
}

TEST_F(SaveLoadManagerTest, CorruptSlotIsKeptAsideAndGetsFirstRunValues)
{
    const std::string bad = "this is not base64 !!";
    // This text decodes well and fails only on the class it names, a later step than the one that
    // stops the other bad text.
    const std::string otherClass = Fixture("CityData.populated");  // a valid stream of the wrong class
    PlayerPrefs::Store().SetString("PlayerData", bad);
    PlayerPrefs::Store().SetString("leagueData", otherClass);
    // Put in the slot that is handled last, to show that the two failures before it do not end the
    // loading.
    PlayerPrefs::Store().SetString("globalSettings", Fixture("globalSettings.populated"));
    LogCapture log;
    manager->AwakeInitialize();

    EXPECT_EQ(manager->LastSavedData.PlayerSavedData->PlayerName, "Nick");
    EXPECT_EQ(manager->LastSavedData.leagueData->leagueType, LeagueType::Bronze);
    // The unreadable text is kept under the slot's name with ".corrupt" added, so the first-run
    // record that replaces it does not destroy it.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData.corrupt"), bad);
    EXPECT_EQ(PlayerPrefs::GetString("leagueData.corrupt"), otherClass);
    EXPECT_TRUE(log.Contains("PlayerData could not be read"));
    // The slots after the broken ones still loaded.
    EXPECT_EQ(manager->LastSavedData.globalSettings->GameLanguage, SystemLanguage::Czech);
}

// A huge unreadable slot is kept aside once and bounded, so later saves (the store is written
// whole) stay small; a second unreadable text of the slot leaves the first copy as it is.
TEST_F(SaveLoadManagerTest, ASlotKeptAsideIsKeptOnceAndBounded)
{
    // Five mebibytes, far more than the 64 KiB that a kept copy may have.
    const std::string huge(5 << 20, '!');
    PlayerPrefs::Store().SetString("PlayerData", huge);
    LogCapture log;
    manager->AwakeInitialize();
    const std::string kept = PlayerPrefs::GetString("PlayerData.corrupt");
    EXPECT_LE(kept.size(), 64u * 1024);
    // The copy has to be the beginning of the text, whatever length it was cut to.
    EXPECT_EQ(kept, huge.substr(0, kept.size()));
    EXPECT_TRUE(log.Contains("its first"));

    // A second bad text reaches the same slot on a later start. The first copy must win, or
    // repeated failures would overwrite what was set aside first.
    PlayerPrefs::Store().SetString("PlayerData", "another unreadable text");
    manager->AwakeInitialize();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData.corrupt"), kept);
    EXPECT_TRUE(log.Contains("keeps an earlier one"));
    size_t stored = 0;
    // Adds up all keys and values, because the store is written whole and one large value would
    // burden every later save.
    for (const std::string& key : PlayerPrefs::Store().Keys()) stored += key.size() + PlayerPrefs::GetString(key).size();
    EXPECT_LT(stored, 128u * 1024) << "what every later save writes";
}

TEST_F(SaveLoadManagerTest, ResetStartsFromFirstRunValuesNotThisRunsChanges)
{
    manager->AwakeInitialize();
    // Changes the records in memory only. If the manager had handed out the first-run objects
    // themselves instead of fresh ones, the 99 would come back after the reset.
    manager->LastSavedData.PlayerSavedData->MoneyCount = 99;
    manager->LastSavedData.CurrentCityData->CityIndex = MapCityIndex::City_05;
    manager->ClearAll();
    // Clearing has to empty both places, the record in memory and the slot in the store.
    EXPECT_FALSE(manager->DataExist(SaveLoadThis::PlayerData));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
    manager->AwakeInitialize();
    EXPECT_EQ(manager->LastSavedData.PlayerSavedData->MoneyCount, 2000);
    EXPECT_EQ(manager->LastSavedData.CurrentCityData->CityIndex, MapCityIndex::City_01);
}

TEST_F(SaveLoadManagerTest, SlotNumbersOutsideTheTableDoNothingAndClearingOneSlotEmptiesMemory)
{
    manager->AwakeInitialize();
    PlayerPrefs::WriteLog().clear();
    // The valid numbers are 0 to 7, so 8 and -1 lie just outside on either side.
    manager->SaveSpecific(8);
    manager->SaveSpecific(-1);
    EXPECT_TRUE(PlayerPrefs::WriteLog().empty());
    EXPECT_FALSE(manager->DataExist(9));

    manager->ClearSpecific(SaveLoadThis::CityData);
    EXPECT_FALSE(PlayerPrefs::HasKey("CityData"));
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerData"));
    // Clearing one slot removes only that slot from the store but drops every record from memory,
    // so a caller has to load again before using the data.
    for (int i = 0; i < SaveLoadThisCount; ++i) EXPECT_FALSE(manager->DataExist(i));
    manager->LoadAllData();
    EXPECT_TRUE(manager->DataExist(SaveLoadThis::PlayerData));
    // Loading alone does not create first-run values, so the cleared slot stays missing.
    EXPECT_FALSE(manager->DataExist(SaveLoadThis::CityData));
}

TEST_F(SaveLoadManagerTest, OutOfRangeItemIdsInSavedDataAreIgnored)
{
    std::optional<PawnShopData> shop = RoundTrip<PawnShopData>("pawnShopData.populated");
    ASSERT_TRUE(shop);
    // One id is above the range and one is below zero, in two different lists, so both limits and
    // both places are checked.
    shop->InventoryItems[0].ItemID = 5000;
    shop->PawningItems[1].ItemID = -3;
    std::string text = SaveLoadController::SaveToStringBinary(*shop);
    LogCapture log;
    std::optional<PawnShopData> back = SaveLoadController::LoadBinaryFromString<PawnShopData>(text, nullptr);
    ASSERT_TRUE(back);
    // A bad id becomes 0, which marks an empty place, and its neighbour keeps its own id.
    EXPECT_EQ(back->InventoryItems[0].ItemID, 0);
    EXPECT_EQ(back->PawningItems[1].ItemID, 0);
    EXPECT_EQ(back->InventoryItems[1].ItemID, 205);
    EXPECT_TRUE(log.Contains("5000"));
}

// The record must hold exactly 2000 flags after reading. Three stored flags are padded with false
// and 2500 are cut at the end, while the flags that fit keep their values.
TEST(SavedRecordStreams, AFoundItemsRecordOfAnotherLengthIsFittedToTheItemRange)
{
    for (size_t length : {size_t{3}, size_t{2500}}) {
        CollectedObjectSavedData stored;
        stored.AllObjects.assign(length, true);
        LogCapture log;
        std::optional<CollectedObjectSavedData> back = SaveLoadController::LoadBinaryFromString<CollectedObjectSavedData>(
            SaveLoadController::SaveToStringBinary(stored), nullptr);
        ASSERT_TRUE(back) << length;
        ASSERT_EQ(back->AllObjects.size(), static_cast<size_t>(CollectedObjectsCount)) << length;
        EXPECT_TRUE(back->IsObjectSaved(2)) << length;
        // Flag 1999 is set only if it was stored: the record of 2500 has it, and the record of 3
        // gets a padded false there.
        EXPECT_EQ(back->IsObjectSaved(1999), length > 1999) << length;
        EXPECT_TRUE(log.Contains("flags instead of 2000")) << length;
    }
}

// A found flag stored as a byte other than 0 or 1 (another writer's) reads as found, as the
// class library reads it, and is written back as 1; a flag set in memory to any non-zero
// byte is written as 1 too.
TEST(SavedRecordStreams, FoundFlagsAreZeroOrOneWhateverTheirByte)
{
    CollectedObjectSavedData stored;
    stored.AllObjects[7] = 1;
    stored.AllObjects[8] = 1;
    // Any byte other than zero counts as found. The text written with 200 here must equal the one
    // written with 1 below.
    stored.AllObjects[9] = 200;
    std::string text = SaveLoadController::SaveToStringBinary(stored);
    stored.AllObjects[9] = 1;
    ASSERT_EQ(text, SaveLoadController::SaveToStringBinary(stored));
    auto bytes = engine::Base64::Decode(text);
    // The flags are located from the end of the stream: the total size less one byte for the end
    // marker and 2000 for the flags gives the position of flag 0.
    ASSERT_TRUE(bytes);
    // The 2000 flag bytes end the stream but for its end marker: 7 and 8 are 1, 9 too.
    const size_t first = bytes->size() - 1 - CollectedObjectsCount;
    // Makes sure the computed position is right before a byte there is changed.
    ASSERT_EQ((*bytes)[first + 7], 1);
    (*bytes)[first + 8] = 2;
    auto back = SaveLoadController::LoadBinaryFromString<CollectedObjectSavedData>(engine::Base64::Encode(*bytes), nullptr);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsObjectSaved(8));
    EXPECT_EQ(back->AllObjects[8], 1);
    // Writing the record again brings the changed byte back to 1, so the text equals the one from
    // before the change.
    EXPECT_EQ(SaveLoadController::SaveToStringBinary(*back), text);
}

// A damaged pawn-shop record is mended on reading, and keeps every item it has room for.
TEST(SavedRecordStreams, APawnShopRecordOfTheWrongShapeIsRepairedKeepingItsItems)
{
    // Each case damages a good record, says what the repaired one must look like and names the
    // message that has to be logged.
    struct Case {
        const char* what;
        std::function<void(PawnShopData&)> damage;
        std::function<void(const PawnShopData&)> check;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"short inventory", [](PawnShopData& d) { d.InventoryItems.resize(2); },
         [](const PawnShopData& d) {
             EXPECT_EQ(d.InventoryItems[1].ItemID, 205);
             EXPECT_EQ(d.GetInventoryItemsCount(), 2);
         },
         "2 places instead of 7"},
        {"long inventory, holes first",
         [](PawnShopData& d) {
             // Three empty places in front and one item behind make 11 places. The repair has to
             // drop the empty ones first; cutting the list at seven would lose item 77, which
             // moves up to place 4.
             d.InventoryItems.insert(d.InventoryItems.begin(), 3, PawnShopInventoryItem{});
             d.InventoryItems.push_back(PawnShopInventoryItem{77});
         },
         [](const PawnShopData& d) {
             EXPECT_EQ(d.InventoryItems[0].ItemID, 101);
             EXPECT_EQ(d.InventoryItems[4].ItemID, 77);
             EXPECT_EQ(d.GetInventoryItemsCount(), 5);
         },
         "11 places instead of 7"},
        {"seven queue seats", [](PawnShopData& d) { d.PawningItems.push_back(PawningItemData(9, 4)); },
         [](const PawnShopData& d) {
             // The seventh visitor would be lost if the list were just cut to six seats, so the
             // visitor takes the first free seat, number 3, and seat 4 is the next free one.
             EXPECT_EQ(d.PawningItems[3].ItemID, 9);  // the late visitor moves up
             EXPECT_EQ(d.getFreePawningIndex(), 4);
         },
         "7 seats instead of 6"},
        {"occupied slot without item", [](PawnShopData& d) { d.SellSlots[0].SlotItem.reset(); },
         [](const PawnShopData& d) {
             // Without its item the slot goes back to its resting state, which for an ad slot is
             // Pending and not empty. The slot next to it keeps its item.
             EXPECT_EQ(d.SellSlots[0].itemState, SellItemState::Pending);  // an ad slot
             EXPECT_EQ(d.SellSlots[1].SlotItem->ItemID, 1500);
         },
         "sell slot 0 is occupied without an item"},
        {"slot holding an item while empty", [](PawnShopData& d) { d.SellSlots[1].itemState = SellItemState::Empthy; },
         [](const PawnShopData& d) { EXPECT_EQ(d.SellSlots[1].itemState, SellItemState::Occupied); },
         "sell slot 1 holds an item"},
        {"four sell slots", [](PawnShopData& d) { d.SellSlots.resize(4); },
         [](const PawnShopData& d) {
             // The two missing slots are added as normal, empty ones.
             ASSERT_EQ(d.SellSlots.size(), 6u);
             EXPECT_EQ(d.SellSlots[4].itemType, SellItemType::Normal);
             EXPECT_EQ(d.SellSlots[4].itemState, SellItemState::Empthy);
         },
         "4 sell slots instead of 6"},
        {"a seventh slot on sale",
         [](PawnShopData& d) {
             d.SellSlots.emplace_back(SellItemType::Normal);
             // The extra slot cannot be kept, but its item can. The inventory already holds four
             // items, so it lands in place 4.
             d.SellSlots.back().AdItemToSlot(PawnShopItem(88, DateTime::MinValue(), 3));
         },
         [](const PawnShopData& d) {
             ASSERT_EQ(d.SellSlots.size(), 6u);
             EXPECT_EQ(d.InventoryItems[4].ItemID, 88);  // back in the inventory
         },
         "7 sell slots instead of 6"},
    };
    // All cases start from the same populated record, and each damages a copy of its own, so the
    // order of the cases does not matter.
    std::optional<PawnShopData> populated = RoundTrip<PawnShopData>("pawnShopData.populated");
    ASSERT_TRUE(populated);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PawnShopData stored = *populated;
        c.damage(stored);
        LogCapture log;
        std::optional<PawnShopData> back =
            SaveLoadController::LoadBinaryFromString<PawnShopData>(SaveLoadController::SaveToStringBinary(stored), nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->InventoryItems.size(), 7u);
        EXPECT_EQ(back->PawningItems.size(), 6u);
        EXPECT_EQ(back->SellSlots.size(), 6u);
        // The rule the rest of the shop can rely on after a repair: a slot is occupied exactly
        // when it holds an item.
        for (const PawnShopSellSlot& slot : back->SellSlots)
            EXPECT_EQ(slot.itemState == SellItemState::Occupied, slot.SlotItem.has_value());
        // Fields outside the damaged list have to come through the repair unchanged.
        EXPECT_TRUE(back->pawnShopEnabled);
        EXPECT_EQ(back->PawnShopButtonState, PawnShopButtonState::ENABLEDALERT);
        c.check(*back);
        EXPECT_TRUE(log.Contains(c.logged)) << "logged";
    }
}

// Checks the record of a new game directly, without reading a stream: seven inventory places, six
// queue seats and six sell slots, with the two ad slots at 0 and 3.
TEST(SavedRecordStreams, TheFirstRunPawnShopRecordHasItsShape)
{
    StorageObjectSO a, b;
    a.ObjectID = 11;
    b.ObjectID = 12;
    SaveLoadFirstRunValues values;
    // Only pointers are handed over, so the two objects must live until the record has been made
    // from them.
    values.InitialInventoryItems = {&a, &b};
    std::shared_ptr<PawnShopData> d = values.EmpthyPawnshopData();
    ASSERT_EQ(d->InventoryItems.size(), 7u);
    EXPECT_EQ(d->InventoryItems[1].ItemID, 12);
    // Places beyond the initial items hold the id 0 and are not counted as items.
    EXPECT_EQ(d->InventoryItems[2].ItemID, 0);
    EXPECT_EQ(d->GetInventoryItemsCount(), 2);
    ASSERT_EQ(d->SellSlots.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const bool ad = i == 0 || i == 3;
        EXPECT_EQ(d->SellSlots[i].itemType, ad ? SellItemType::EnabledByAd : SellItemType::Normal) << i;
        EXPECT_EQ(d->SellSlots[i].itemState, ad ? SellItemState::Pending : SellItemState::Empthy) << i;
        EXPECT_FALSE(d->SellSlots[i].SlotItem) << i;
    }
    EXPECT_EQ(d->getFreePawningIndex(), 0);
    EXPECT_FALSE(d->pawnShopEnabled);
    EXPECT_EQ(d->PawnShopButtonState, PawnShopButtonState::DISABLED);
    for (PawningItemData& seat : d->PawningItems) seat.ItemID = 5;
    // With every seat taken the result is -1, so callers have to check it before using it as an
    // index.
    EXPECT_EQ(d->getFreePawningIndex(), -1);
    d->SellSlots[1].AdItemToSlot(PawnShopItem(11, DateTime::MinValue(), 4));
    d->SellSlots[0].AdItemToSlot(PawnShopItem(12, DateTime::MinValue(), 4));
    // Taking an item out returns each slot to the state of its type: the normal slot becomes
    // empty, and the ad slot waits for an ad again.
    d->SellSlots[1].RemoveItemToSlot();
    d->SellSlots[0].RemoveItemToSlot();
    EXPECT_EQ(d->SellSlots[1].itemState, SellItemState::Empthy);
    EXPECT_EQ(d->SellSlots[0].itemState, SellItemState::Pending);
}

TEST(SaveStoreOnDisk, OneDamagedSlotLeavesTheOtherSlotsAsSaved)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder, and
    // removing the folder first clears what a stopped run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / fs::path("damaged-store").concat(std::to_string(::getpid()));
    fs::remove_all(dir);
    PlayerPrefs::Open(dir.string());
    WithHub([](PernamentScene& hub) {
        PlayerSavedData& player = *hub.saveLoadMgr->LastSavedData.PlayerSavedData;
        // These values differ from those of a new game, so a player record that was silently
        // replaced would be noticed.
        player.MoneyCount = 1234;
        player.PlayerLevel = 5;
        player.LevelPoints = 77;
        hub.saveLoadMgr->SaveSpecific(SaveLoadThis::PlayerData);
    });

    // One byte that is not UTF-8 inside the tutorial slot's text.
    const fs::path file = dir / "preferences.json";
    std::string text;
    {
        // Read in binary mode, so that no byte other than the chosen one changes on the way
        // through.
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const size_t at = text.find("\"TutorialProgress\": \"");
    // Stops here if the file is laid out differently, since the position would then be
    // meaningless.
    ASSERT_NE(at, std::string::npos);
    // The byte 0xFF never occurs in UTF-8, whatever stands around it.
    text[at + 22] = '\xff';  // the first character of the slot's Base64 text
    // The temporary stream is closed at the end of this statement, so the damaged file is complete
    // on disk before it is opened again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    LogCapture log;
    // Opening the folder again makes the store read the file instead of using what it still holds
    // in memory.
    PlayerPrefs::Open(dir.string());
    WithHub([](PernamentScene& hub) {
        const PlayerSavedData& player = *hub.saveLoadMgr->LastSavedData.PlayerSavedData;
        EXPECT_EQ(player.MoneyCount, 1234);
        EXPECT_EQ(player.PlayerLevel, 5);
        EXPECT_EQ(player.LevelPoints, 77);
        // Only the damaged slot falls back to first-run values, and those contain no visited
        // lessons.
        EXPECT_TRUE(hub.saveLoadMgr->LastSavedData.TutorialProgressData->VisitedGlobalTutorials.empty());
    });
    EXPECT_TRUE(log.Contains("value that is not valid text (key \"TutorialProgress\")"));
    // The whole damaged file is kept under another name too.
    EXPECT_TRUE(fs::exists(dir / "preferences.json.corrupt"));
    // The store is moved off the folder before the folder is deleted, so that no later write goes
    // to a removed path.
    PlayerPrefs::UseInMemory();
    fs::remove_all(dir);
}

// A first start draws its first frame before its records go to disk, and stores them in
// one write right after that frame, not again on the next.
TEST(SaveStoreOnDisk, AFirstStartDrawsItsFirstFrameBeforeWritingItsRecords)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / fs::path("first-frame-store").concat(std::to_string(::getpid()));
    fs::remove_all(dir);
    PlayerPrefs::Open(dir.string());
    // Notes how many writes the store has made each time a frame is drawn, which shows the order
    // of drawing and writing without any timing.
    struct WritesAtDraw : engine::EngineSystem {
        std::vector<int> seen;
        void OnRender() override { seen.push_back(PlayerPrefs::Store().WriteCount()); }
    } probe;
    {
        // The hub is started by hand instead of with WithHub, because the probe must be added
        // before the first step.
        engine::Engine engine;
        engine.AddSystem(&probe);
        engine::SceneManager::Get().Register("Hub", [](engine::Scene& s) { BuildPersistentHub(s); });
        engine::SceneManager::Get().LoadSceneNow("Hub");
        engine.Step(1.0 / 60);
        EXPECT_EQ(PlayerPrefs::Store().WriteCount(), 1) << "the first frame ends with the records stored";
        engine.Step(1.0 / 60);
        // The first draw sees no write and the second sees one. Since the count is also 1 right
        // after the first step, that write falls between the draw and the end of the frame.
        EXPECT_EQ(probe.seen, (std::vector<int>{0, 1}));
        EXPECT_EQ(PlayerPrefs::Store().Keys().size(), static_cast<size_t>(SaveLoadThisCount));
        // The engine holds only a pointer to the probe, so it is taken out before the engine is
        // torn down.
        engine.RemoveSystem(&probe);
        engine::SceneManager::Get().Clear();
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "preferences.json"));
    PlayerPrefs::UseInMemory();
    fs::remove_all(dir);
}

TEST(SaveStoreOnDisk, FirstStartAndEachSaveAreOneWriteOfOnlyTheChangedSlots)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / fs::path("one-write-store").concat(std::to_string(::getpid()));
    fs::remove_all(dir);
    PlayerPrefs::Open(dir.string());
    WithHub([](PernamentScene& hub) {
        EXPECT_EQ(PlayerPrefs::Store().WriteCount(), 1) << "a first start writes its eight records at once";
        EXPECT_EQ(PlayerPrefs::Store().Keys().size(), static_cast<size_t>(SaveLoadThisCount));
        SaveLoadManager& saves = *hub.saveLoadMgr;
        // Each step makes a change, calls a save and states how many writes and which slots must
        // follow. The steps build on each other, so their order matters.
        struct Step {
            const char* what;
            std::function<void()> change;
            std::function<void()> save;
            int writes;
            std::vector<std::string> written;
        } steps[] = {
            {"nothing changed", [] {}, [&] { saves.SaveAllData(); }, 0, {}},
            {"one slot asked for, unchanged", [] {}, [&] { saves.SaveSpecific(SaveLoadThis::CityData); }, 0, {}},
            {"two slots changed",
             [&] {
                 saves.LastSavedData.PlayerSavedData->MoneyCount += 5;
                 // Two changed slots share a single write, and the six unchanged ones do not
                 // appear in the log.
                 saves.LastSavedData.leagueData->LeagueProgress += 1;
             },
             [&] { saves.SaveAllData(); }, 1, {"PlayerData", "leagueData"}},
            {"the same save again", [] {}, [&] { saves.SaveAllData(); }, 0, {}},
            {"changed and changed back", [&] {
                 // The value ends where it began, so nothing may be written: what counts is the
                 // content of the record, not that somebody touched it.
                 saves.LastSavedData.PlayerSavedData->MoneyCount += 1;
                 saves.LastSavedData.PlayerSavedData->MoneyCount -= 1;
             },
             [&] { saves.SaveSpecific(SaveLoadThis::PlayerData); }, 0, {}},
            {"one slot changed", [&] { saves.LastSavedData.globalSettings->EnableMusic ^= true; },
             [&] { saves.SaveSpecific(SaveLoadThis::globalSettings); }, 1, {"globalSettings"}},
        };
        for (Step& s : steps) {
            PlayerPrefs::WriteLog().clear();
            // Taken before the change, so the difference covers this step alone and not the writes
            // of the start or the earlier steps.
            const int before = PlayerPrefs::Store().WriteCount();
            s.change();
            s.save();
            EXPECT_EQ(PlayerPrefs::Store().WriteCount() - before, s.writes) << s.what;
            EXPECT_EQ(PlayerPrefs::WriteLog(), s.written) << s.what;
        }
    });
    // What the last run wrote is what the next one reads.
    const int money = [] {
        int m = 0;
        // Starts a second hub over the same folder, which has to read the records instead of
        // creating them.
        WithHub([&m](PernamentScene& hub) { m = hub.saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount; });
        return m;
    }();
    // Only the step that added 5 leaves a lasting change; the later plus and minus of 1 cancel
    // out.
    EXPECT_EQ(money, SaveLoadFirstRunValues().FreshPlayerSavedData()->MoneyCount + 5);
    PlayerPrefs::UseInMemory();
    fs::remove_all(dir);
}

namespace {

// Damaged copies of a stream: every shorter prefix, and every byte changed three ways.
std::vector<std::vector<uint8_t>> Damaged(const std::vector<uint8_t>& bytes)
{
    // A stream of n bytes gives n prefixes, from empty to one byte short, and 3n changed copies,
    // so 100 bytes make 400 damaged streams.
    std::vector<std::vector<uint8_t>> out;
    for (size_t n = 0; n < bytes.size(); ++n) out.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(n));
    for (size_t i = 0; i < bytes.size(); ++i)
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            out.push_back(bytes);
            out.back()[i] ^= flip;
        }
    return out;
}

// Turns a record into its bytes, so that two records of any type can be compared in full without a
// comparison operator for each.
std::vector<uint8_t> Written(const auto& record)
{
    nrbf::StreamWriter w;
    recordstream::Write(w, record);
    return {w.Bytes().begin(), w.Bytes().end()};
}

// The direct reader takes the streams the game writes, and of any other stream nothing the
// graph reader refuses or reads otherwise.
template <typename T>
void DirectReadAgreesWithTheGraph(const std::string& fixture)
{
    const std::optional<std::vector<uint8_t>> bytes = Base64::Decode(Fixture(fixture));
    ASSERT_TRUE(bytes) << fixture;
    T intact;
    // The undamaged stream has to be taken by the direct reader. If it always fell back to the
    // graph, the rest of this check would prove nothing.
    EXPECT_TRUE(recordstream::ReadDirect(*bytes, intact)) << fixture << " is read without the graph";
    size_t direct = 0;
    for (const std::vector<uint8_t>& damaged : Damaged(*bytes)) {
        T fast;
        // Refusing a damaged stream is a correct answer for the direct reader, so only the ones it
        // accepts are checked further.
        if (!recordstream::ReadDirect(damaged, fast)) continue;
        ++direct;
        auto root = nrbf::ReadClass(damaged, T::ClassName);
        // The direct reader may be stricter than the graph reader but never more lenient, so a
        // stream it accepts must also be readable here.
        ASSERT_TRUE(root) << fixture << ": read directly, refused by the graph reader: " << root.Error();
        T slow;
        ASSERT_NO_THROW(recordstream::Read(*root.Value(), slow)) << fixture;
        // Both readers must also arrive at the same values; agreeing that the stream is readable
        // is not enough.
        ASSERT_EQ(Written(fast), Written(slow)) << fixture << ": the two readers give different records";
    }
    // Guards against an empty test: if every damaged stream were refused, the loop would pass
    // without comparing anything.
    EXPECT_GT(direct, 0u) << fixture << ": some changed values still read directly";
}

} // namespace

TEST(SavedRecordStreams, DamagedStreamsReadDirectlyOnlyAsTheGraphReadsThem)
{
    // Runs over the fixtures of every record type, because each type has fields of its own on
    // which the two readers could differ.
    ForEveryFixture([]<typename T>(const std::string& fixture) { DirectReadAgreesWithTheGraph<T>(fixture); });
}
