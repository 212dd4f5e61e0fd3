// The read-side API: typed getters name class and member on every kind of mistake a record
// mapper can make, and the JSON view's date-time text.

#include "engine/serial/NrbfBuilder.h"
#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine::nrbf;

namespace {

// Sample record for the two getter tests below, covering a number, a string, an enumeration, a
// class, a null class, an array and a list. The error cases rely on these exact names and types,
// so a change here can invalidate them.
std::shared_ptr<ClassObject> Player()
{
    auto level = ClassBuilder("LevelSaveableData").Int32("progress", 3).Build();
    return ClassBuilder("PlayerSavedData")
        .Int32("PlayerPictureID", -1)
        .String("PlayerName", "Nick")
        .Enum("playerGender", "CharacterGender", 1)
        .Class("LastlevelData", level)
        .Class("Nothing", "LevelSaveableData", nullptr)
        .Array("Flags", MakeBoolArray({true, false}))
        .List("Seen", MakeEnumList("TutorialProgressGlobal", {4}))
        .Build();
}

TEST(NrbfObject, GettersReturnTheMembers)
{
    auto p = Player();
    EXPECT_EQ(p->GetInt32("PlayerPictureID"), -1);
    EXPECT_EQ(p->GetString("PlayerName"), "Nick");
    EXPECT_EQ(p->GetEnum("playerGender", "CharacterGender"), 1);
    EXPECT_EQ(p->GetClass("LastlevelData")->GetInt32("progress"), 3);
    // The member exists and holds null, so the result is a null pointer. A member that does not
    // exist throws instead, as the next test checks.
    EXPECT_EQ(p->GetClass("Nothing"), nullptr);
    EXPECT_EQ(p->GetArray("Flags")->ToBools(), (std::vector<bool>{true, false}));
    EXPECT_EQ(p->GetList("Seen").EnumValues("TutorialProgressGlobal"), std::vector<int32_t>{4});
}

TEST(NrbfObject, GetterMistakesNameClassMemberAndTypes)
{
    auto p = Player();
    // A list whose _size claims more than its backing array holds.
    auto broken = ClassBuilder::System(ListTypeName(TypeInfo::Primitive(PrimitiveType::Int32)))
                      .Array("_items", MakeInt32Array({1}))
                      .Int32("_size", 2)
                      .Int32("_version", 0)
                      .Build();
    // A whole-array conversion names the first element that is off, wherever it is.
    const ArrayObject mixed(ArrayLayout::SingleObject, TypeInfo::Object(), {true, false, int32_t{5}});
    // The list goes in through the general Member call with its type name spelled out. Building
    // the holder must succeed, so that the bad _size is left for GetList to find.
    auto holder = ClassBuilder("Holder").Member("xs", TypeInfo::SystemClass(broken->TypeName()), NodePtr(broken)).Build();

    // Each row pairs a call with pieces of text that must all appear in its error. Matching pieces
    // leaves the rest of the wording free to change, while the member, the expected type and the
    // found type stay pinned. GetBool(2) is the first index past a two-element array, and
    // mixed.ToBools() must get past two valid elements before it names element 2.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[&] { p->GetInt32("PlayerLevel"); }, {"PlayerSavedData.PlayerLevel", "no such member"}},
        {[&] { p->GetString("PlayerPictureID"); }, {"PlayerSavedData.PlayerPictureID", "expected String", "Int32"}},
        {[&] { p->GetBool("PlayerPictureID"); }, {"PlayerPictureID", "expected Boolean", "Int32"}},
        {[&] { p->GetInt32("playerGender"); }, {"playerGender", "expected Int32", "class CharacterGender"}},
        {[&] { p->GetEnum("playerGender", "LeagueType"); }, {"playerGender", "LeagueType", "CharacterGender"}},
        {[&] { p->GetEnum("LastlevelData", "CharacterGender"); }, {"LastlevelData", "expected enumeration"}},
        {[&] { p->GetEnum("Nothing", "CharacterGender"); }, {"Nothing", "found null"}},
        {[&] { p->GetClass("PlayerName"); }, {"PlayerName", "expected a class object", "String"}},
        {[&] { p->GetArray("LastlevelData"); }, {"LastlevelData", "expected an array"}},
        {[&] { p->GetList("LastlevelData"); }, {"LastlevelData", "not a List"}},
        {[&] { p->GetList("Nothing"); }, {"Nothing", "found null"}},
        {[&] { p->GetArray("Flags")->GetBool(2); }, {"Boolean[2]", "index 2 out of range"}},
        {[&] { p->GetArray("Flags")->ToInt32s(); }, {"element 0", "expected Int32", "Boolean"}},
        {[&] { mixed.ToBools(); }, {"element 2", "expected Boolean", "Int32"}},
        {[&] { mixed.ToDateTimes(); }, {"element 0", "expected DateTime", "Boolean"}},
        {[&] { holder->GetList("xs"); }, {"Holder.xs", "_size 2", "capacity 1"}},
    };
    for (const auto& [call, parts] : cases) {
        // Only SchemaError is caught. Any other exception leaves the loop and fails the test, so
        // the getters are held to that type as well as to the text.
        try {
            call();
            // Reached only if the call returned normally. The first expected piece identifies the
            // row, as there is no message to show.
            ADD_FAILURE() << "no error for a case expecting '" << parts[0] << "'";
        } catch (const SchemaError& e) {
            for (const auto& part : parts) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfJson, DateTimeTextAndKind)
{
    // A raw value holds 100-nanosecond ticks since 0001-01-01 in its low 62 bits and the kind in
    // the top two: 0 is Unspecified, 1 Utc, 2 and 3 both Local. So 1 | (2ull << 62) is one tick,
    // printed as .0000001, with kind Local. The dates cover leap days in 1600 and 2000, the years
    // 1900 and 2100, which have none, and the last tick that can be represented.
    const std::tuple<uint64_t, const char*, const char*> cases[] = {
        {0, "0001-01-01T00:00:00.0000000", "Unspecified"},
        {1 | (2ull << 62), "0001-01-01T00:00:00.0000001", "Local"},
        {630874244960000000ull | (1ull << 62), "2000-02-29T12:34:56.0000000", "Utc"},
        {599317056000000000ull, "1900-03-01T00:00:00.0000000", "Unspecified"},
        {504646847990000000ull + 42, "1600-02-29T23:59:59.0000042", "Unspecified"},
        {621355968000000000ull, "1970-01-01T00:00:00.0000000", "Unspecified"},
        {662694949230000000ull, "2100-12-31T01:02:03.0000000", "Unspecified"},
        {3155378975999999999ull | (3ull << 62), "9999-12-31T23:59:59.9999999", "Local"},  // ambiguous-local flag
    };
    for (const auto& [raw, text, kind] : cases) {
        EXPECT_EQ(DateTimeText(raw), text) << raw;
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(DateTimeKindName(raw), kind) << raw;
    }
}

TEST(NrbfJson, SharedObjectsAreWrittenOnceAndReferredTo)
{
    // 16 levels, each holding the next level twice: 2^16 ways down to one leaf, 17 objects.
    std::shared_ptr<ClassObject> node = ClassBuilder("Leaf").String("name", "x").Build();
    // The same pointer goes into both members, so each level adds one object but doubles the
    // number of paths to the leaf.
    for (int i = 0; i < 16; ++i) node = ClassBuilder("Pair").Class("a", node).Class("b", node).Build();
    auto bytes = Write(*node);
    ASSERT_TRUE(bytes) << bytes.Error();
    // The graph printed below is the one read back, so the reader must restore shared references
    // as one object for the size limit to hold.
    auto read = Read(bytes.Value());
    ASSERT_TRUE(read) << read.Error();
    auto text = ToJsonText(*read.Value());
    ASSERT_TRUE(text) << text.Error();
    // Written out along every path the text would contain 65536 leaves, so a few thousand bytes
    // are possible only if repeats become references.
    ASSERT_LT(text.Value().size(), 5000u);

    const auto json = nlohmann::ordered_json::parse(text.Value());
    // Member a is visited first and written in full; b, the same object, becomes a reference
    // holding the path from the root to that first place. One level down the path is "/a/a".
    EXPECT_EQ(json["b"], nlohmann::ordered_json({{"$ref", "/a"}}));
    EXPECT_EQ(json["a"]["b"], nlohmann::ordered_json({{"$ref", "/a/a"}}));
    nlohmann::ordered_json leaf = json;
    // Sixteen steps along a follow the one path that is written out, ending at the leaf itself and
    // not at a reference.
    for (int i = 0; i < 16; ++i) leaf = nlohmann::ordered_json(leaf["a"]);
    EXPECT_EQ(leaf, nlohmann::ordered_json({{"$type", "Leaf"}, {"name", "x"}}));
}

TEST(NrbfJson, RefusesCyclesBuiltByHand)
{
    // Built by hand because the object has to exist before it can be its own member: it starts
    // with a null in next, which is then replaced by a pointer to itself.
    auto layout = std::make_shared<const ClassLayout>(ClassLayout{"Loop", kGameLibrary, {{"next", TypeInfo::Class("Loop")}}});
    auto a = std::make_shared<ClassObject>(layout, std::vector<Value>{Null{}}, false);
    a->ValueAt(0) = NodePtr(a);
    // Must come back as an error; following next without a check would never end.
    EXPECT_FALSE(ToJson(*a));
    a->ValueAt(0) = Null{};  // break the cycle so the test does not leak
}

} // namespace
