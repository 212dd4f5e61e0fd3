// Building each saved record from scratch, with the values of the formatter's JSON view, must
// give the formatter's bytes: this pins the metadata, id order and library placement.

#include "tests/engine/serial/Fixtures.h"
#include "engine/serial/NrbfBuilder.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace engine::nrbf;
using Json = nlohmann::ordered_json;
using serial_test::FixtureBytes;
using serial_test::FixtureJson;
using serial_test::FixtureNames;

namespace {

// The JSON holds the 64-bit date-time as hexadecimal text, so the ticks and the two kind bits
// above them come through exactly. stoull throws on text that is not a number, which fails the
// test rather than building a wrong date.
uint64_t Raw(const Json& dateTime) { return std::stoull(dateTime.at("raw").get<std::string>(), nullptr, 16); }

// Like the other builders here, it reads members with at(), which throws on a missing key, so a
// renamed member shows up as an error and not as a default value.
std::shared_ptr<ClassObject> TimeStamps(const Json& j)
{
    std::vector<uint64_t> raw;
    for (const auto& d : j.at("TimeStampsArray")) raw.push_back(Raw(d));
    return ClassBuilder("TimeStampData").Array("TimeStampsArray", MakeDateTimeArray(raw)).Build();
}

std::shared_ptr<ClassObject> City(const Json& j)
{
    const Json& l = j.at("LastlevelData");
    // The nested object has to be built first, because the two-argument Class call below is given
    // no class name and needs a real object to declare the member's type from.
    auto level = ClassBuilder("LevelSaveableData")
                     .Enum("levelId", "StorageLevelSO+LevelId", l.at("levelId"))
                     .Int32("progress", l.at("progress"))
                     .Bool("levelFinished", l.at("levelFinished"))
                     .Build();
    return ClassBuilder("CitySavedData")
        .Enum("CityIndex", "MapCityIndex", j.at("CityIndex"))
        .Class("LastlevelData", level)
        .Bool("CityLocked", j.at("CityLocked"))
        .Build();
}

std::shared_ptr<ClassObject> Player(const Json& j)
{
    // A null name must stay null and not become an empty string: the two are different records in
    // the stream. get<std::string>() would throw on a JSON null, hence the test before it.
    const Json& name = j.at("PlayerName");
    // Member names, declared types and their order all count here, since the result is compared
    // byte for byte. Reordering these calls for tidiness would break the comparison.
    return ClassBuilder("PlayerSavedData")
        .Int32("PlayerPictureID", j.at("PlayerPictureID"))
        .String("PlayerName", name.is_null() ? std::nullopt : std::optional<std::string>(name.get<std::string>()))
        .Enum("playerGender", "CharacterGender", j.at("playerGender"))
        .Int32("LevelPoints", j.at("LevelPoints"))
        .Int32("PlayerLevel", j.at("PlayerLevel"))
        .Int32("EnergyCount", j.at("EnergyCount"))
        .Int32("DimondsCount", j.at("DimondsCount"))
        .Int32("MoneyCount", j.at("MoneyCount"))
        .Int32("PowerupKickofCount", j.at("PowerupKickofCount"))
        .Int32("PowerupXrayCount", j.at("PowerupXrayCount"))
        .Int32("PowerupApprisalCount", j.at("PowerupApprisalCount"))
        .Build();
}

std::shared_ptr<ClassObject> AllObjects(const Json& j)
{
    return ClassBuilder("CollectedObjectSavedData").Array("AllObjects", MakeBoolArray(j.at("AllObjects"))).Build();
}

std::shared_ptr<ClassObject> Tutorial(const Json& j)
{
    const Json& list = j.at("VisitedGlobalTutorials");
    // Default capacity and version: the list grew by single Adds, as the game records milestones.
    auto visited = MakeEnumList("TutorialProgressGlobal", list.at("items").get<std::vector<int32_t>>());
    // A list with another capacity has a backing array of another length, so this check explains a
    // later byte mismatch. Five items, for example, need a capacity of 8. It is an EXPECT because
    // ASSERT macros return without a value and cannot be used in a function that returns one.
    EXPECT_EQ(ListView(*visited).Capacity(), list.at("capacity").get<int32_t>());
    return ClassBuilder("TutorialProgressData").List("VisitedGlobalTutorials", visited).Build();
}

std::shared_ptr<ClassObject> Settings(const Json& j)
{
    return ClassBuilder("GlobalSettings")
        .Enum("GameLanguage", "SystemLanguage", j.at("GameLanguage"))
        .Bool("RemoveAds", j.at("RemoveAds"))
        .Bool("EnableSound", j.at("EnableSound"))
        .Bool("EnableMusic", j.at("EnableMusic"))
        .Build();
}

std::shared_ptr<ClassObject> League(const Json& j)
{
    return ClassBuilder("LeagueData")
        .Int32("NamesSeed", j.at("NamesSeed"))
        .Enum("leagueType", "LeagueType", j.at("leagueType"))
        .Enum("leagueState", "LeagueState", j.at("leagueState"))
        .Int32("LeagueProgress", j.at("LeagueProgress"))
        .Bool("RunningWaiting", j.at("RunningWaiting"))
        .Build();
}

// Builds from the inside out: the elements of the three arrays first, then the outer record that
// holds them.
std::shared_ptr<ClassObject> PawnShop(const Json& j)
{
    std::vector<std::shared_ptr<ClassObject>> inventory, slots, pawning;
    for (const auto& e : j.at("InventoryItems"))
        inventory.push_back(ClassBuilder("PawnShopInventoryItem").Int32("ItemID", e.at("ItemID")).Build());
    for (const auto& e : j.at("SellSlots")) {
        // Stays a null pointer when the JSON has no item for the slot, and is then stored as a
        // null member.
        std::shared_ptr<ClassObject> item;
        if (const Json& s = e.at("SlotItem"); !s.is_null())
            item = ClassBuilder("PawnShopItem")
                       .Int32("ItemID", s.at("ItemID"))
                       .DateTime("NextOfferTime", Raw(s.at("NextOfferTime")))
                       .Int32("OfferSeed", s.at("OfferSeed"))
                       .Build();
        // SlotItem names its class explicitly because item may be null. The member still has to be
        // declared as PawnShopItem, and a null pointer cannot supply that name.
        slots.push_back(ClassBuilder("PawnShopSellSlot")
                            .Enum("itemState", "SellItemState", e.at("itemState"))
                            .Enum("itemType", "SellItemType", e.at("itemType"))
                            .Class("SlotItem", "PawnShopItem", item)
                            .Build());
    }
    for (const auto& e : j.at("PawningItems"))
        pawning.push_back(
            ClassBuilder("PawningItemData").Int32("ItemID", e.at("ItemID")).Int32("OfferSeed", e.at("OfferSeed")).Build());
    // Enum takes the member name first and the enumeration's type name second. For PawnShopState
    // and PawnShopButtonState the two happen to be equal; for itemState and SellItemState above
    // they are not.
    return ClassBuilder("PawnShopData")
        .Bool("LastPersonByAd", j.at("LastPersonByAd"))
        .Bool("pawnShopEnabled", j.at("pawnShopEnabled"))
        .Bool("pawningEnabled", j.at("pawningEnabled"))
        .Array("InventoryItems", MakeClassArray("PawnShopInventoryItem", inventory))
        .Array("SellSlots", MakeClassArray("PawnShopSellSlot", slots))
        .Array("PawningItems", MakeClassArray("PawningItemData", pawning))
        .Enum("PawnShopState", "PawnShopState", j.at("PawnShopState"))
        .Enum("PawnShopButtonState", "PawnShopButtonState", j.at("PawnShopButtonState"))
        .Build();
}

// Keys are the part of a fixture name before its first dot, in the exact spelling and case of the
// fixture, and not the class names: "CityData" leads to a CitySavedData record. A new kind of
// fixture needs an entry here, or its test fails at the lookup.
const std::map<std::string, std::function<std::shared_ptr<ClassObject>(const Json&)>> kBuilders = {
    {"TimeStampData", TimeStamps}, {"CityData", City},           {"PlayerData", Player},
    {"AllObjects", AllObjects},    {"TutorialProgress", Tutorial}, {"globalSettings", Settings},
    {"leagueData", League},        {"pawnShopData", PawnShop},
};

class NrbfBuild : public ::testing::TestWithParam<std::string> {};

TEST_P(NrbfBuild, BuiltRecordIsTheFormattersBytes)
{
    // "PlayerData.nullname" gives "PlayerData", so all variants of a record share one builder. A
    // name without a dot is used whole, since find then returns npos.
    const std::string slot = GetParam().substr(0, GetParam().find('.'));
    auto builder = kBuilders.find(slot);
    // Has to be fatal: the next statement dereferences the iterator, which must not be end().
    ASSERT_NE(builder, kBuilders.end()) << "no builder for " << slot;
    auto record = builder->second(FixtureJson(GetParam()));
    auto written = Write(*record);
    ASSERT_TRUE(written) << written.Error();
    const auto want = FixtureBytes(GetParam());
    // Comparing the sizes first keeps the loop's index within both vectors. The loop then stops at
    // the first differing byte and gives its offset, which is easier to trace to a record than two
    // dumped vectors.
    ASSERT_EQ(written.Value().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(written.Value()[i], want[i]) << "first difference at offset " << i;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "CityData.first"
// becomes "CityData_first". Two fixtures that differ only in dot against underscore would collide.
INSTANTIATE_TEST_SUITE_P(Saved, NrbfBuild, ::testing::ValuesIn(FixtureNames()), [](const auto& info) {
    std::string n = info.param;
    for (char& c : n)
        if (c == '.') c = '_';
    return n;
});

TEST(NrbfBuilder, ListShapeFollowsTheClassLibrarysGrowth)
{
    // Pairs of item count and expected capacity. An empty list has no room, the first Add makes
    // room for 4, and each overflow doubles it: the 5th item gives 8, the 9th 16 and the 17th 32.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
    for (auto [count, capacity] : cases) EXPECT_EQ(ListCapacityAfterAdds(count), capacity) << count;

    // An explicit shape replaces the computed one. Two items in a capacity of 6 leave the backing
    // array's indexes 2 to 5 as padding, which EnumValues must leave out.
    auto list = MakeEnumList("TutorialProgressGlobal", {3, 1}, ListShape{6, 11});
    ListView view(*list);
    EXPECT_EQ(view.Capacity(), 6);
    EXPECT_EQ(view.Version(), 11);
    EXPECT_EQ(view.EnumValues("TutorialProgressGlobal"), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(view.Items().GetEnum(5, "TutorialProgressGlobal"), 0);  // padding is the enum's zero
    // Three items cannot fit a capacity of 2, and the call must throw rather than enlarge the
    // shape it was given.
    EXPECT_THROW(MakeEnumList("TutorialProgressGlobal", {1, 2, 3}, ListShape{2, {}}), SchemaError);

    auto ints = MakeList(TypeInfo::Primitive(PrimitiveType::Int32), {int32_t{7}});
    // The type name of a generic list carries the full assembly-qualified name of its element
    // type, so the whole string is pinned.
    EXPECT_EQ(ints->TypeName(),
              "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    // Member 0 is the backing array, which for Int32 elements is declared as a primitive array.
    EXPECT_EQ(ints->Member(0).type, TypeInfo::PrimitiveArray(PrimitiveType::Int32));
}

TEST(NrbfBuilder, RejectsMisuse)
{
    // The outer chains never reach Build, so each error must come from the call that adds the
    // member. Here a repeated name is refused even though the second member has another type.
    EXPECT_THROW(ClassBuilder("C").Int32("a", 1).Bool("a", true), SchemaError);
    // The value's type must match the declared one exactly; an int64_t is not narrowed, even when
    // it would fit.
    EXPECT_THROW(ClassBuilder("C").Member("a", TypeInfo::Primitive(PrimitiveType::Int32), int64_t{1}), SchemaError);
    // Without a class name a null pointer leaves the member's type unknown.
    EXPECT_THROW(ClassBuilder("C").Class("a", std::shared_ptr<ClassObject>()), SchemaError);
    EXPECT_THROW(ClassBuilder("C").List("a", ClassBuilder("NotAList").Build()), SchemaError);
}

TEST(NrbfBuilder, DeclaresArrayMembersAsTheFormatterDoes)
{
    // Boolean and Int32 arrays are declared as primitive arrays, but DateTime and TimeSpan arrays
    // as system classes by name, although their elements are primitives too. The class array holds
    // just a null, so its type must come from the name passed in and not from an element.
    const std::pair<std::shared_ptr<ArrayObject>, TypeInfo> cases[] = {
        {MakeBoolArray({true}), TypeInfo::PrimitiveArray(PrimitiveType::Boolean)},
        {MakeInt32Array({1}), TypeInfo::PrimitiveArray(PrimitiveType::Int32)},
        {MakeDateTimeArray({0}), TypeInfo::SystemClass("System.DateTime[]")},
        {MakePrimitiveArray(PrimitiveType::TimeSpan, {TimeSpanTicks{5}}), TypeInfo::SystemClass("System.TimeSpan[]")},
        {MakeStringArray({"a"}), TypeInfo::StringArray()},
        {MakeObjectArray({int32_t{1}}), TypeInfo::ObjectArray()},
        {MakeClassArray("PawnShopSellSlot", {nullptr}), TypeInfo::Class("PawnShopSellSlot[]")},
    };
    for (const auto& [array, type] : cases) EXPECT_EQ(ArrayMemberType(*array), type) << array->Describe();
}

} // namespace
