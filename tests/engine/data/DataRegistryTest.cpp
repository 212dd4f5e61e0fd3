/*
 * Loads JSON records into typed structs through reader functions, then checks what the registry
 * finds or reports. A test loads a file or a text, calls Finish, and only then looks records up by
 * id or compares error lines. Faults are collected in the registry instead of being thrown, so one
 * load can report several. The fault tables start from a valid record or a tiny text, so that the
 * message can be tied to a single cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataRegistry.h"

using namespace engine;

namespace {

// The numbers are part of the data format, because a record may give the number in place of the
// name. Renumbering would change the meaning of such records.
enum class Gender { Men = 0, Women = 1 };
const EnumNames<Gender> kGenders = {{"Men", Gender::Men}, {"Women", Gender::Women}};

struct CharacterSO {
    std::string Name;
    Gender gender = Gender::Men;
    float SoundPitch = 1;
    int StartMoney = 0;
    Color colour;
    std::vector<std::string> Phrases;
    // The struct is still incomplete here, so DataRef has to work with a type that is only
    // declared.
    DataRef<CharacterSO> Rival;
};

// There is no early return: a faulty field is noted by the reader object and reading goes on,
// which is how one record can yield several errors. The struct returned after a fault is therefore
// not fully valid.
CharacterSO ReadCharacter(DataReader& r)
{
    CharacterSO c;
    // The false refuses an empty text, which is then reported as "is empty".
    c.Name = r.String("Name", false);
    c.gender = r.Enum("Gender", kGenders);
    c.SoundPitch = r.Float("SoundPitch", {0.5f, 2.0f});
    // Only the lower end is bounded, so the error text shows the range as "0 to ..".
    c.StartMoney = r.Int("StartMoney", DataRange<int>::AtLeast(0));
    c.colour = r.Colour("Colour");
    // The lambda reads one element, and the final 1 is the smallest number of entries accepted. An
    // element's fault carries its index, as in Phrases[1].
    c.Phrases = r.List<std::string>("Phrases", [](DataReader& e) { return e.AsString(false); }, 1);
    c.Rival = r.Reference<CharacterSO>("Rival");
    return c;
}

const std::string kFixture = std::string(STORAGE_SOURCE_DIR) + "/tests/engine/data/fixtures/Characters.json";

TEST(DataRegistryTest, ReadsRecordsAndResolvesReferencesById)
{
    DataRegistry data;
    ASSERT_TRUE(data.LoadFile<CharacterSO>(kFixture, ReadCharacter));
    // Finish comes before the lookups and must succeed; the report is printed if it does not.
    ASSERT_TRUE(data.Finish()) << data.ErrorReport();
    EXPECT_EQ(data.ErrorReport(), "");
    const CharacterSO* mike = data.Find<CharacterSO>("Mike");
    const CharacterSO* anna = data.Find<CharacterSO>("Anna");
    ASSERT_NE(mike, nullptr);
    ASSERT_NE(anna, nullptr);
    // Comparing addresses shows that the reference leads to the stored record itself and not to a
    // copy.
    EXPECT_EQ(mike->Rival.get(), anna);
    EXPECT_EQ(anna->Rival->Name, "Mike");
    EXPECT_EQ(anna->gender, Gender::Women);  // by number
    EXPECT_FLOAT_EQ(mike->SoundPitch, 0.9f);
    EXPECT_EQ(mike->colour, Color32(255, 128, 0, 255).ToColor());
    EXPECT_FLOAT_EQ(anna->colour.g, 0.4f);
    EXPECT_EQ(mike->Phrases, (std::vector<std::string>{"I'm in!", "Too much."}));
    auto all = data.All<CharacterSO>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], mike);  // file order
    EXPECT_EQ(data.Find<CharacterSO>("Nobody"), nullptr);
}

// One valid record with one field replaced, and what the error must say.
TEST(DataRegistryTest, EachFaultNamesTheFileAndTheField)
{
    // Builds one record as text with a single field changed. The value is itself JSON, so a text
    // needs its own quotes: "\"lots\"" sets a text while "2.5" sets a number. An empty value is
    // not valid JSON, which leaves it free to mean that the field is removed.
    auto with = [](const char* field, const char* value) {
        nlohmann::json j = nlohmann::json::parse(
            R"({"id":"Mike","Name":"Mike","Gender":"Men","SoundPitch":1,"StartMoney":5,"Colour":"#FFFFFF","Phrases":["Hi"],"Rival":"Mike"})");
        if (*value)
            j[field] = nlohmann::json::parse(value);
        else
            j.erase(field);
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string record;
        std::string expected;  // the whole error line
    };
    const Case cases[] = {
        {"missing", with("SoundPitch", ""), "Cast.json: [0].SoundPitch: missing"},
        {"mistyped", with("StartMoney", "\"lots\""), "Cast.json: [0].StartMoney: expected a whole number, found a text"},
        {"fraction for a whole number", with("StartMoney", "2.5"),
         "Cast.json: [0].StartMoney: expected a whole number, found a decimal number"},
        {"too big for 32 bits", with("StartMoney", "3000000000"),
         "Cast.json: [0].StartMoney: number 3000000000 does not fit 32 bits"},
        {"out of range", with("SoundPitch", "7"), "Cast.json: [0].SoundPitch: out of range: 7 (allowed 0.5 to 2)"},
        {"below the minimum", with("StartMoney", "-1"), "Cast.json: [0].StartMoney: out of range: -1 (allowed 0 to ..)"},
        {"unknown enum name", with("Gender", "\"Robot\""), "Cast.json: [0].Gender: unknown value \"Robot\""},
        {"empty text", with("Name", "\"\""), "Cast.json: [0].Name: is empty"},
        {"bad colour", with("Colour", "\"red\""), "Cast.json: [0].Colour: colour \"red\" is not #RRGGBB or #RRGGBBAA"},
        {"list too short", with("Phrases", "[]"), "Cast.json: [0].Phrases: has 0 entries, at least 1 expected"},
        {"wrong list element", with("Phrases", "[\"a\",3]"), "Cast.json: [0].Phrases[1]: expected a text, found a whole number"},
        {"dangling reference", with("Rival", "\"Ghost\""), "Cast.json: [0].Rival: no CharacterSO with id \"Ghost\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRegistry data;
        // The brackets make the record the first element of a list, hence the [0] in the expected
        // paths.
        data.LoadText<CharacterSO>("Cast.json", "[" + c.record + "]", ReadCharacter);
        EXPECT_FALSE(data.Finish());
        // Exactly one error is required, so a fault must not cause others. Rival names the record
        // itself, so a record with a bad field must still count as an existing target, or a
        // dangling reference would be reported as well.
        ASSERT_EQ(data.errors().size(), 1u) << data.ErrorReport();
        EXPECT_EQ(data.errors()[0].ToString(), c.expected);
    }
}

TEST(DataRegistryTest, FileLevelFaultsAreReportedNotThrown)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"bad JSON", "[{\"id\": ", "Cast.json: not valid JSON"},
        {"number beyond a double", "[{\"id\": \"Mike\", \"StartMoney\": 1e999}]", "Cast.json: not valid JSON"},
        {"neither list nor record", "42", "Cast.json: expected a list of records or one record"},
        {"record without id", "[{\"Name\":\"x\"}]", "Cast.json: [0].id: missing"},
        {"element not a record", "[7]", "Cast.json: [0]: expected a record (an object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataRegistry data;
        data.LoadText<CharacterSO>("Cast.json", c.text, ReadCharacter);
        EXPECT_FALSE(data.Finish());
        ASSERT_FALSE(data.errors().empty());
        // rfind with position 0 tests for a prefix, so the message may go on with details that the
        // table does not fix.
        EXPECT_EQ(data.errors()[0].ToString().rfind(c.expected, 0), 0u) << data.errors()[0].ToString();
    }
    DataRegistry missing;
    // A file that cannot be found fails at once, and its error can be read without calling Finish.
    EXPECT_FALSE(missing.LoadFile<CharacterSO>("Design/NoSuchFile.json", ReadCharacter));
    EXPECT_EQ(missing.errors()[0].ToString().rfind("Design/NoSuchFile.json: file not found", 0), 0u);
}

TEST(DataRegistryTest, OnePassReportsEveryFaultAndKeepsTheGoodRecords)
{
    DataRegistry data;
    // Three faults in two records: the second lacks Name and has a SoundPitch of 9, above the
    // limit of 2, and the third repeats the id of the first.
    data.LoadText<CharacterSO>("Cast.json",
                               R"([{"id":"A","Name":"A","Gender":"Men","SoundPitch":1,"StartMoney":1,"Colour":"#000000","Phrases":["x"],"Rival":"A"},
                                   {"id":"B","Gender":"Men","SoundPitch":9,"StartMoney":1,"Colour":"#000000","Phrases":["x"],"Rival":"A"},
                                   {"id":"A","Name":"A2","Gender":"Men","SoundPitch":1,"StartMoney":1,"Colour":"#000000","Phrases":["x"],"Rival":"A"}])",
                               ReadCharacter);
    EXPECT_FALSE(data.Finish());
    const std::string report = data.ErrorReport();
    EXPECT_NE(report.find("Design data has 3 errors:"), std::string::npos) << report;
    EXPECT_NE(report.find("Cast.json: [1].Name: missing"), std::string::npos);
    EXPECT_NE(report.find("Cast.json: [1].SoundPitch: out of range"), std::string::npos);
    EXPECT_NE(report.find("Cast.json: [2].id: a second CharacterSO with id \"A\""), std::string::npos);
    ASSERT_NE(data.Find<CharacterSO>("A"), nullptr);
    EXPECT_EQ(data.Find<CharacterSO>("A")->Name, "A");  // the first one stays
}

TEST(DataRegistryTest, SingleRecordFileTakesItsIdFromTheFileName)
{
    struct Settings {
        float Volume = 0;
        bool Loud = false;
    };
    DataRegistry data;
    // The text is one bare object without an id. The folder and the extension are dropped from the
    // path, so "Design/AudioSettings.json" gives the id "AudioSettings".
    data.LoadText<Settings>("Design/AudioSettings.json", R"({"Volume": 0.2})", [](DataReader& r) {
        Settings s;
        s.Volume = r.Float("Volume", {0.0f, 1.0f});
        // The fallback is true while the member's own default is false, so reading true later
        // proves that the fallback was used.
        s.Loud = r.OptionalBool("Loud", true);
        return s;
    });
    ASSERT_TRUE(data.Finish()) << data.ErrorReport();
    const Settings* s = data.Find<Settings>("AudioSettings");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Volume, 0.2f);
    EXPECT_TRUE(s->Loud);
}

} // namespace
