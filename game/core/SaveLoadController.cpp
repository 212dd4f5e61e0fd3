#include "game/core/SaveLoadController.h"

#include "engine/core/Log.h"
#include "engine/serial/NrbfBuilder.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

using namespace engine::nrbf;
using engine::DateTime;
using engine::Log;

namespace {

constexpr int kMaxItemId = CollectedObjectsCount - 1;

std::string Encode(const std::shared_ptr<ClassObject>& root)
{
    Result<std::string> text = WriteBase64(*root);
    if (!text) throw std::runtime_error("could not serialise " + root->TypeName() + ": " + text.Error());
    return text.Value();
}

// A saved item id outside the item range cannot come from the game: the entry is emptied.
int CheckedItemId(int id, const char* where)
{
    if (id >= 0 && id <= kMaxItemId) return id;
    Log::Warning(Log::Str("Saved ", where, " holds item id ", id, ", outside 0..", kMaxItemId, ": ignored"));
    return 0;
}

std::shared_ptr<ClassObject> PawnShopItemObject(const PawnShopItem& item)
{
    return ClassBuilder("PawnShopItem")
        .Int32("ItemID", item.ItemID)
        .DateTime("NextOfferTime", item.NextOfferTime.ToRaw())
        .Int32("OfferSeed", item.OfferSeed)
        .Build();
}

template <typename T, typename Fn>
std::optional<T> Decode(const std::string& str, const char* type, std::string* error, Fn&& map)
{
    Result<std::shared_ptr<ClassObject>> root = ReadClassBase64(str, type);
    if (!root) {
        if (error) *error = root.Error();
        return std::nullopt;
    }
    try {
        return map(*root.Value());
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        return std::nullopt;
    }
}

} // namespace

// ---- writing -------------------------------------------------------------------

std::string SaveLoadController::SaveToStringBinary(const TimeStampData& o)
{
    std::vector<uint64_t> raw;
    raw.reserve(o.TimeStampsArray.size());
    for (const DateTime& d : o.TimeStampsArray) raw.push_back(d.ToRaw());
    return Encode(ClassBuilder("TimeStampData").Array("TimeStampsArray", MakeDateTimeArray(raw)).Build());
}

std::string SaveLoadController::SaveToStringBinary(const CitySavedData& o)
{
    std::shared_ptr<ClassObject> level;
    if (!o.LastlevelDataIsNull)
        level = ClassBuilder("LevelSaveableData")
                    .Enum("levelId", "StorageLevelSO+LevelId", static_cast<int>(o.LastlevelData.levelId))
                    .Int32("progress", o.LastlevelData.progress)
                    .Bool("levelFinished", o.LastlevelData.levelFinished)
                    .Build();
    return Encode(ClassBuilder("CitySavedData")
                      .Enum("CityIndex", "MapCityIndex", static_cast<int>(o.CityIndex))
                      .Class("LastlevelData", "LevelSaveableData", level)
                      .Bool("CityLocked", o.CityLocked)
                      .Build());
}

std::string SaveLoadController::SaveToStringBinary(const PlayerSavedData& o)
{
    std::optional<std::string> name;
    if (!o.PlayerNameIsNull) name = o.PlayerName;
    return Encode(ClassBuilder("PlayerSavedData")
                      .Int32("PlayerPictureID", o.PlayerPictureID)
                      .String("PlayerName", name)
                      .Enum("playerGender", "CharacterGender", static_cast<int>(o.playerGender))
                      .Int32("LevelPoints", o.LevelPoints)
                      .Int32("PlayerLevel", o.PlayerLevel)
                      .Int32("EnergyCount", o.EnergyCount)
                      .Int32("DimondsCount", o.DimondsCount)
                      .Int32("MoneyCount", o.MoneyCount)
                      .Int32("PowerupKickofCount", o.PowerupKickofCount)
                      .Int32("PowerupXrayCount", o.PowerupXrayCount)
                      .Int32("PowerupApprisalCount", o.PowerupApprisalCount)
                      .Build());
}

std::string SaveLoadController::SaveToStringBinary(const CollectedObjectSavedData& o)
{
    return Encode(ClassBuilder("CollectedObjectSavedData").Array("AllObjects", MakeBoolArray(o.AllObjects)).Build());
}

std::string SaveLoadController::SaveToStringBinary(const TutorialProgressData& o)
{
    std::vector<int32_t> values;
    for (TutorialProgressGlobal m : o.VisitedGlobalTutorials) values.push_back(static_cast<int32_t>(m));
    ListShape shape;
    shape.capacity = std::max<int32_t>(o.listCapacity, static_cast<int32_t>(values.size()));
    shape.version = o.listVersion;
    return Encode(ClassBuilder("TutorialProgressData")
                      .List("VisitedGlobalTutorials", MakeEnumList("TutorialProgressGlobal", values, shape))
                      .Build());
}

std::string SaveLoadController::SaveToStringBinary(const GlobalSettings& o)
{
    return Encode(ClassBuilder("GlobalSettings")
                      .Enum("GameLanguage", "SystemLanguage", static_cast<int>(o.GameLanguage))
                      .Bool("RemoveAds", o.RemoveAds)
                      .Bool("EnableSound", o.EnableSound)
                      .Bool("EnableMusic", o.EnableMusic)
                      .Build());
}

std::string SaveLoadController::SaveToStringBinary(const LeagueData& o)
{
    return Encode(ClassBuilder("LeagueData")
                      .Int32("NamesSeed", o.NamesSeed)
                      .Enum("leagueType", "LeagueType", static_cast<int>(o.leagueType))
                      .Enum("leagueState", "LeagueState", static_cast<int>(o.leagueState))
                      .Int32("LeagueProgress", o.LeagueProgress)
                      .Bool("RunningWaiting", o.RunningWaiting)
                      .Build());
}

std::string SaveLoadController::SaveToStringBinary(const PawnShopData& o)
{
    std::vector<std::shared_ptr<ClassObject>> inventory, slots, pawning;
    for (const auto& e : o.InventoryItems) inventory.push_back(ClassBuilder("PawnShopInventoryItem").Int32("ItemID", e.ItemID).Build());
    for (const auto& s : o.SellSlots)
        slots.push_back(ClassBuilder("PawnShopSellSlot")
                            .Enum("itemState", "SellItemState", static_cast<int>(s.itemState))
                            .Enum("itemType", "SellItemType", static_cast<int>(s.itemType))
                            .Class("SlotItem", "PawnShopItem", s.SlotItem ? PawnShopItemObject(*s.SlotItem) : nullptr)
                            .Build());
    for (const auto& p : o.PawningItems)
        pawning.push_back(ClassBuilder("PawningItemData").Int32("ItemID", p.ItemID).Int32("OfferSeed", p.OfferSeed).Build());
    return Encode(ClassBuilder("PawnShopData")
                      .Bool("LastPersonByAd", o.LastPersonByAd)
                      .Bool("pawnShopEnabled", o.pawnShopEnabled)
                      .Bool("pawningEnabled", o.pawningEnabled)
                      .Array("InventoryItems", MakeClassArray("PawnShopInventoryItem", inventory))
                      .Array("SellSlots", MakeClassArray("PawnShopSellSlot", slots))
                      .Array("PawningItems", MakeClassArray("PawningItemData", pawning))
                      .Enum("PawnShopState", "PawnShopState", static_cast<int>(o.PawnShopState))
                      .Enum("PawnShopButtonState", "PawnShopButtonState", static_cast<int>(o.PawnShopButtonState))
                      .Build());
}

// ---- reading -------------------------------------------------------------------

template <>
std::optional<TimeStampData> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    return Decode<TimeStampData>(str, "TimeStampData", error, [](const ClassObject& c) {
        TimeStampData d;
        const ArrayObject* arr = c.GetArray("TimeStampsArray");
        if (arr)
            for (uint64_t raw : arr->ToDateTimes()) d.TimeStampsArray.push_back(DateTime::FromRaw(raw));
        return d;
    });
}

template <>
std::optional<CitySavedData> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    return Decode<CitySavedData>(str, "CitySavedData", error, [](const ClassObject& c) {
        CitySavedData d;
        d.CityIndex = static_cast<MapCityIndex>(c.GetEnum("CityIndex", "MapCityIndex"));
        if (const ClassObject* l = c.GetClass("LastlevelData")) {
            d.LastlevelData.levelId = static_cast<StorageLevelSO_LevelId>(l->GetEnum("levelId", "StorageLevelSO+LevelId"));
            d.LastlevelData.progress = l->GetInt32("progress");
            d.LastlevelData.levelFinished = l->GetBool("levelFinished");
        } else {
            d.LastlevelDataIsNull = true;
        }
        d.CityLocked = c.GetBool("CityLocked");
        return d;
    });
}

template <>
std::optional<PlayerSavedData> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    return Decode<PlayerSavedData>(str, "PlayerSavedData", error, [](const ClassObject& c) {
        PlayerSavedData d;
        d.PlayerPictureID = c.GetInt32("PlayerPictureID");
        std::optional<std::string> name = c.GetString("PlayerName");
        d.PlayerNameIsNull = !name;
        d.PlayerName = name.value_or("");
        d.playerGender = static_cast<CharacterGender>(c.GetEnum("playerGender", "CharacterGender"));
        d.LevelPoints = c.GetInt32("LevelPoints");
        d.PlayerLevel = c.GetInt32("PlayerLevel");
        d.EnergyCount = c.GetInt32("EnergyCount");
        d.DimondsCount = c.GetInt32("DimondsCount");
        d.MoneyCount = c.GetInt32("MoneyCount");
        d.PowerupKickofCount = c.GetInt32("PowerupKickofCount");
        d.PowerupXrayCount = c.GetInt32("PowerupXrayCount");
        d.PowerupApprisalCount = c.GetInt32("PowerupApprisalCount");
        return d;
    });
}

template <>
std::optional<CollectedObjectSavedData> SaveLoadController::LoadBinaryFromString(const std::string& str,
                                                                                 std::string* error)
{
    return Decode<CollectedObjectSavedData>(str, "CollectedObjectSavedData", error, [](const ClassObject& c) {
        CollectedObjectSavedData d;
        const ArrayObject* arr = c.GetArray("AllObjects");
        std::vector<bool> flags = arr ? arr->ToBools() : std::vector<bool>{};
        if (flags.size() != static_cast<size_t>(CollectedObjectsCount))
            Log::Warning(Log::Str("Saved found-items record has ", flags.size(), " flags instead of ",
                                  CollectedObjectsCount, ": the rest count as not found"));
        for (size_t i = 0; i < flags.size() && i < d.AllObjects.size(); ++i) d.AllObjects[i] = flags[i];
        return d;
    });
}

template <>
std::optional<TutorialProgressData> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    return Decode<TutorialProgressData>(str, "TutorialProgressData", error, [](const ClassObject& c) {
        TutorialProgressData d;
        ListView list = c.GetList("VisitedGlobalTutorials");
        for (int32_t v : list.EnumValues("TutorialProgressGlobal"))
            d.VisitedGlobalTutorials.push_back(static_cast<TutorialProgressGlobal>(v));
        d.listCapacity = list.Capacity();
        d.listVersion = list.Version();
        return d;
    });
}

template <>
std::optional<GlobalSettings> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    return Decode<GlobalSettings>(str, "GlobalSettings", error, [](const ClassObject& c) {
        GlobalSettings d;
        d.GameLanguage = static_cast<SystemLanguage>(c.GetEnum("GameLanguage", "SystemLanguage"));
        d.RemoveAds = c.GetBool("RemoveAds");
        d.EnableSound = c.GetBool("EnableSound");
        d.EnableMusic = c.GetBool("EnableMusic");
        return d;
    });
}

template <>
std::optional<LeagueData> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    return Decode<LeagueData>(str, "LeagueData", error, [](const ClassObject& c) {
        LeagueData d;
        d.NamesSeed = c.GetInt32("NamesSeed");
        d.leagueType = static_cast<LeagueType>(c.GetEnum("leagueType", "LeagueType"));
        d.leagueState = static_cast<LeagueState>(c.GetEnum("leagueState", "LeagueState"));
        d.LeagueProgress = c.GetInt32("LeagueProgress");
        d.RunningWaiting = c.GetBool("RunningWaiting");
        return d;
    });
}

template <>
std::optional<PawnShopData> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    return Decode<PawnShopData>(str, "PawnShopData", error, [](const ClassObject& c) {
        PawnShopData d;
        d.LastPersonByAd = c.GetBool("LastPersonByAd");
        d.pawnShopEnabled = c.GetBool("pawnShopEnabled");
        d.pawningEnabled = c.GetBool("pawningEnabled");
        auto each = [](const ArrayObject* arr, auto&& fn) {
            if (!arr) return;
            for (size_t i = 0; i < arr->Length(); ++i) fn(arr->GetClass(i));
        };
        each(c.GetArray("InventoryItems"), [&](const ClassObject* e) {
            PawnShopInventoryItem item;
            if (e) item.ItemID = CheckedItemId(e->GetInt32("ItemID"), "pawn-shop inventory");
            d.InventoryItems.push_back(item);
        });
        each(c.GetArray("SellSlots"), [&](const ClassObject* e) {
            PawnShopSellSlot slot;
            if (e) {
                slot.itemState = static_cast<SellItemState>(e->GetEnum("itemState", "SellItemState"));
                slot.itemType = static_cast<SellItemType>(e->GetEnum("itemType", "SellItemType"));
                if (const ClassObject* it = e->GetClass("SlotItem"))
                    slot.SlotItem = PawnShopItem(CheckedItemId(it->GetInt32("ItemID"), "pawn-shop sell slot"),
                                                 DateTime::FromRaw(it->GetDateTime("NextOfferTime")),
                                                 it->GetInt32("OfferSeed"));
            }
            d.SellSlots.push_back(slot);
        });
        each(c.GetArray("PawningItems"), [&](const ClassObject* e) {
            PawningItemData p;
            if (e) p = PawningItemData(CheckedItemId(e->GetInt32("ItemID"), "pawning entry"), e->GetInt32("OfferSeed"));
            d.PawningItems.push_back(p);
        });
        d.PawnShopState = static_cast<::PawnShopState>(c.GetEnum("PawnShopState", "PawnShopState"));
        d.PawnShopButtonState =
            static_cast<::PawnShopButtonState>(c.GetEnum("PawnShopButtonState", "PawnShopButtonState"));
        return d;
    });
}
