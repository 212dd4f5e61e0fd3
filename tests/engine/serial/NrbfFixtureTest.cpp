// Every stream the formatter wrote for the saved records: the reader's view must equal the
// formatter's own JSON, and writing the decoded graph must give the very same bytes.

#include "tests/engine/serial/Fixtures.h"
#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;
using serial_test::FixtureBytes;
using serial_test::FixtureJson;
using serial_test::FixtureNames;

namespace {

// Walks both documents so that a difference names its path, not just "not equal".
void ExpectSameJson(const nlohmann::ordered_json& got, const nlohmann::ordered_json& want, const std::string& path)
{
    // The expected document decides which kind of value is required. A failed ASSERT leaves only
    // the current call, so a mismatch in one branch does not hide differences in its siblings.
    if (want.is_object()) {
        ASSERT_TRUE(got.is_object()) << path << ": " << got.dump();
        // ordered_json keeps members in insertion order, so comparing the key lists checks the
        // member order as well as the names.
        std::vector<std::string> gotKeys, wantKeys;
        for (auto it = got.begin(); it != got.end(); ++it) gotKeys.push_back(it.key());
        for (auto it = want.begin(); it != want.end(); ++it) wantKeys.push_back(it.key());
        ASSERT_EQ(gotKeys, wantKeys) << path << ": members or their order differ";
        // Relies on the key check above: operator[] on a const object must not be given a missing
        // key. Paths grow as they descend, for example "$.SellSlots[2].SlotItem".
        for (const auto& key : wantKeys) ExpectSameJson(got[key], want[key], path + "." + key);
    } else if (want.is_array()) {
        ASSERT_TRUE(got.is_array()) << path << ": " << got.dump();
        ASSERT_EQ(got.size(), want.size()) << path;
        for (size_t i = 0; i < want.size(); ++i) ExpectSameJson(got[i], want[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(got, want) << path;
    }
}

class NrbfFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(NrbfFixture, ReadsWhatTheFormatterWrote)
{
    auto root = Read(FixtureBytes(GetParam()));
    ASSERT_TRUE(root) << root.Error();
    auto json = ToJson(*root.Value());
    ASSERT_TRUE(json) << json.Error();
    ExpectSameJson(json.Value(), FixtureJson(GetParam()), "$");
}

// Goes further than the JSON comparison, since equal bytes also require the same object ids,
// record order and choice of null records.
TEST_P(NrbfFixture, WritesTheDecodedGraphBackByteForByte)
{
    const auto bytes = FixtureBytes(GetParam());
    auto root = Read(bytes);
    ASSERT_TRUE(root) << root.Error();
    auto written = Write(*root.Value());
    ASSERT_TRUE(written) << written.Error();
    ASSERT_EQ(written.Value().size(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(written.Value()[i], bytes[i]) << "first difference at offset " << i;
}

// Dots are replaced because GoogleTest does not accept them in parameter names.
INSTANTIATE_TEST_SUITE_P(Saved, NrbfFixture, ::testing::ValuesIn(FixtureNames()),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return n;
                         });

TEST(NrbfFixtures, TheFolderHoldsExactlyTheListedStreams)
{
    // A stream added to the folder but not to the list would be tested by nobody.
    EXPECT_EQ(serial_test::FixtureFilesInFolder(), FixtureNames()) << "in " << serial_test::NrbfDir();
    // Each stream needs its JSON twin, which the parameterised tests load through FixtureJson.
    // EXPECT lets one run report every missing twin.
    for (const auto& name : FixtureNames())
        EXPECT_TRUE(std::filesystem::exists(serial_test::NrbfDir() / (name + ".json"))) << name;
}

// Checks the getters against literal values, independently of the JSON files and of the JSON view.
TEST(NrbfFixtures, TypedGettersMapTheRecords)
{
    auto player = ReadClass(FixtureBytes("PlayerData.populated"), "PlayerSavedData");
    ASSERT_TRUE(player) << player.Error();
    // Refers into the graph held by player, so player has to outlive it.
    const ClassObject& p = *player.Value();
    EXPECT_EQ(p.GetInt32("PlayerPictureID"), 7);
    EXPECT_EQ(p.GetEnum("playerGender", "CharacterGender"), 1);
    // The lowest Int32 shows that the sign and all 32 bits survive reading.
    EXPECT_EQ(p.GetInt32("DimondsCount"), INT32_MIN);
    // The first character takes two bytes in UTF-8, so three bytes cover two characters. value_or
    // turns an unexpected null into a failed comparison.
    EXPECT_EQ(p.GetString("PlayerName").value_or("").substr(0, 3), "\xC5\xBD" "l");  // "Žl", UTF-8 kept

    auto nullName = ReadClass(FixtureBytes("PlayerData.nullname"), "PlayerSavedData");
    ASSERT_TRUE(nullName) << nullName.Error();
    // A null string comes back as nullopt, distinct from an empty one.
    EXPECT_EQ(nullName.Value()->GetString("PlayerName"), std::nullopt);

    auto stamps = ReadClass(FixtureBytes("TimeStampData.populated"), "TimeStampData");
    ASSERT_TRUE(stamps) << stamps.Error();
    const auto raw = stamps.Value()->GetArray("TimeStampsArray")->ToDateTimes();
    // Fatal, because the next lines index elements 16 and 17.
    ASSERT_EQ(raw.size(), 18u);
    // The kind sits in the top two bits: 0x48 starts with binary 01, which is Utc, and the 0xab of
    // the next value with 10, which is Local. ToDateTimes must return both unmasked.
    EXPECT_EQ(raw[16], 0x48dc44dd08bf8c40ull);  // Utc kind bits kept
    EXPECT_EQ(raw[17], 0xabca2875f4373fffull);

    auto tutorial = ReadClass(FixtureBytes("TutorialProgress.populated"), "TutorialProgressData");
    ASSERT_TRUE(tutorial) << tutorial.Error();
    ListView list = tutorial.Value()->GetList("VisitedGlobalTutorials");
    EXPECT_EQ(list.EnumValues("TutorialProgressGlobal"), (std::vector<int32_t>{0, 1, 2, 9, 4}));
    // Five single Adds grow the capacity from 4 to 8 and raise the version to 5, so the two values
    // belong together.
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(list.Version(), 5);

    auto city = ReadClass(FixtureBytes("CityData.populated"), "CitySavedData");
    ASSERT_TRUE(city) << city.Error();
    const ClassObject* level = city.Value()->GetClass("LastlevelData");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetEnum("levelId", "StorageLevelSO+LevelId"), 3);
    EXPECT_EQ(level->GetInt32("progress"), -12345);

    auto shop = ReadClass(FixtureBytes("pawnShopData.populated"), "PawnShopData");
    ASSERT_TRUE(shop) << shop.Error();
    const ArrayObject* slots = shop.Value()->GetArray("SellSlots");
    ASSERT_NE(slots, nullptr);
    // An empty slot is a null member, which the getter reports as a null pointer and not as an
    // error.
    EXPECT_EQ(slots->GetClass(2)->GetClass("SlotItem"), nullptr);
    EXPECT_EQ(slots->GetClass(4)->GetClass("SlotItem")->GetDateTime("NextOfferTime"), 0x88e474dad0e7d5aaull);

    // The stream itself is valid, but its root is a CitySavedData. ReadClass must return an error
    // when the root's class is not the one asked for.
    EXPECT_FALSE(ReadClass(FixtureBytes("CityData.first"), "PlayerSavedData"));
}

} // namespace
