/*
 * Turns the JSON design files into linked, read-only item, group, collection and city records.
 * Load reads the files as text and hands them to LoadSources, which works in two passes: the first
 * parses records and notes in Build which ids they refer to, the second leaves out items with bad
 * ObjectIDs and links the rest by pointer. Linking goes from items to groups to collections to
 * settings and cities, since each step looks up what an earlier one stored. Problems are collected
 * as errors and loading goes on, so one run reports as many as it can.
 */
#include "game/storage/StorageDesignData.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/GameDataCache.h"
#include "game/core/records/MapCityIndex.h"

namespace {

using engine::DataReader;
using engine::DataRef;

const engine::EnumNames<OrderObjectsBy>& OrderNames()
{
    static const engine::EnumNames<OrderObjectsBy> names = {{"VoxelCount", OrderObjectsBy::VoxelCount},
                                                            {"XYVoxelCount", OrderObjectsBy::XYVoxelCount},
                                                            {"XYVoxelCountStackable", OrderObjectsBy::XYVoxelCountStackable}};
    return names;
}


const engine::EnumNames<LeaguePrices>& PriceNames()
{
    static const engine::EnumNames<LeaguePrices> names = {
        {"Money", LeaguePrices::Money},       {"Energy", LeaguePrices::Energy}, {"Xray", LeaguePrices::Xray},
        {"Kickout", LeaguePrices::Kickout},   {"Apprisal", LeaguePrices::Apprisal}, {"Gems", LeaguePrices::Gems},
        {"LegueUpDownStay", LeaguePrices::LegueUpDownStay}};
    return names;
}

// Item and collection names are stored by their text id.
LocalizatianStorageObjectsNames ReadNameKey(DataReader& r, const char* field)
{
    // A start value is needed because an unknown text id still returns a name; the error logged
    // below marks the record.
    StorageObjectNameEnums name = StorageObjectNameEnums::Box;
    const int id = r.Int(field);
    // The lookup counts only when the field is there, so a missing field doesn't also draw a
    // complaint about an unknown text id.
    if (r.Has(field) && !StorageObjectNameFromTextID(id, &name))
        r.Error(field, "no item name has the text id " + std::to_string(id));
    return LocalizatianStorageObjectsNames(name);
}

std::string ReadText(const std::filesystem::path& file, bool* found)
{
    // Binary mode keeps the bytes as they are on every platform. A file that can't be opened gives
    // an empty text and sets found to false.
    std::ifstream in(file, std::ios::binary);
    *found = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Where each record came from and what it refers to, kept while the registry
// resolves the references.
struct StorageDesignData::Build {
    // Kept for the ObjectID checks, which run after parsing, when the reader that knows the file
    // and path is gone.
    struct ItemPlace {
        std::string file, path;
    };
    // Members wait here as references, because the items they name can be tested for rejection
    // only after all are read.
    struct GroupRefs {
        std::string id;
        std::vector<DataRef<StorageObjectSO>> members;
    };
    struct CollectionRefs {
        std::string id;
        std::vector<DataRef<StorageObjectGroupSO>> groups;
    };
    // The pools of one city; a reference that is not set becomes a null pool.
    struct PoolRefs {
        DataRef<StorageObjectGroupSO> commons, specials;
        DataRef<StorageObjectCollectionsSO> collections;
    };
    struct SettingsRefs {
        DataRef<StorageObjectGroupSO> commons, specials, boxes;
        DataRef<StorageObjectCollectionsSO> collections;
        OrderObjectsBy order = OrderObjectsBy::XYVoxelCountStackable;
        std::string xrayLessonItem;
        // Stays false when no settings record was read; the global groups then keep the null
        // values from Clear.
        bool read = false;
    };

    std::map<std::string, ItemPlace> itemPlaces;  // by record id; the first of a repeated id wins
    std::vector<GroupRefs> groups;
    std::vector<CollectionRefs> collections;
    std::vector<std::pair<std::string, PoolRefs>> cityPools;
    SettingsRefs settings;
};

// Destroys all records, so pointers handed out earlier, such as those kept by
// ItemsDistributionManager, are no longer valid after it.
void StorageDesignData::Clear()
{
    registry_ = std::make_unique<engine::DataRegistry>();
    errors_.clear();
    items_.clear();
    itemFiles_.clear();
    itemsById_.clear();
    itemFileOf_.clear();
    groups_.clear();
    collections_.clear();
    cityRecords_.clear();
    cities_.clear();
    AllCommonObjects = AllSpecialObjects = AllBoxes = nullptr;
    XrayTutorialStorageObject = nullptr;
    AllCollectionObjects = nullptr;
    orderObjectsBy = OrderObjectsBy::XYVoxelCountStackable;
}

bool StorageDesignData::Load(const std::filesystem::path& dataDir)
{
    // An empty path means the game's own data folder.
    const std::filesystem::path root = dataDir.empty() ? engine::Resources::DataDir() : dataDir;
    Sources sources;
    std::vector<engine::DataError> fileErrors;
    auto read = [&](const std::string& name) {
        bool found = false;
        std::string text = ReadText(root / name, &found);
        if (!found) fileErrors.push_back({name, "", "file not found (" + (root / name).string() + ")"});
        // A missing file is treated as an empty list, so parsing reports no broken JSON on top of
        // the missing file.
        return FileText{name, found ? text : "[]"};
    };
    std::vector<std::string> itemNames;
    std::error_code ec;
    // The error code version doesn't throw on a missing folder: the loop runs zero times and the
    // error is added below.
    for (const auto& entry : std::filesystem::directory_iterator(root / ItemsFolder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            itemNames.push_back(std::string(ItemsFolder) + "/" + entry.path().filename().string());
    if (ec) fileErrors.push_back({ItemsFolder, "", "folder not readable (" + (root / ItemsFolder).string() + ")"});
    // Folder order differs between systems. Sorting makes the load order fixed, and with it which
    // of two items sharing an ObjectID is kept.
    std::sort(itemNames.begin(), itemNames.end());
    for (const std::string& name : itemNames) sources.items.push_back(read(name));
    sources.groups = read(GroupsFile);
    sources.collections = read(CollectionsFile);
    sources.settings = read(SettingsFile);
    sources.cities = read(CitiesFile);
    // An item's model and picture are read when first shown (a missing one is logged then and
    // the item goes without); the data tests check that every one is there.
    LoadSources(sources);
    // LoadSources clears errors_ and fills it anew, so the file errors are held apart until now.
    // They go in front because a missing file often explains the errors that follow.
    errors_.insert(errors_.begin(), fileErrors.begin(), fileErrors.end());
    return ok();
}

// Works on text alone, without touching the disk. Earlier contents are dropped first, so a second
// call replaces the data instead of adding to it.
bool StorageDesignData::LoadSources(const Sources& sources)
{
    Clear();
    Build build;
    engine::DataRegistry& data = *registry_;

    for (const FileText& file : sources.items) {
        itemFiles_.push_back(file.first);
        data.LoadText<StorageObjectSO>(file.first, file.second, [&](DataReader& r) {
            StorageObjectSO item;
            item.NameForChecking = r.String("id", false);
            // This entry is made before the other fields are read, so the place is known for
            // messages about the finished item.
            build.itemPlaces.emplace(item.NameForChecking, Build::ItemPlace{r.file(), r.path()});
            item.LocalizedNamesEnum = ReadNameKey(r, "LocalizedNamesEnum");
            item.objectType = r.Enum("objectType", ObjectTypeNames());
            item.price = r.Int("price", engine::DataRange<int>::AtLeast(0));
            item.objectScale = r.OptionalFloat("objectScale", 1.0f, engine::DataRange<float>(0.01f, 100.0f));
            // No range is given here, since range and uniqueness are checked together further
            // down, where a failing item is also left out.
            item.ObjectID = r.Int("ObjectID");
            const std::vector<int> size =
                r.List<int>("voxels", [](DataReader& e) { return e.AsInt(engine::DataRange<int>::AtLeast(1)); });
            // A list of another length is an error only if the field exists.
            if (size.size() == 3)
                item.voxels = {size[0], size[1], size[2]};
            else if (r.Has("voxels"))
                r.Error("voxels", "expected three sizes [x, y, z]");
            item.objectCategory = r.Enum("objectCategory", ObjectCategoryNames());
            item.stackable = r.Enum("stackable", StackableNames());
            item.Settings = r.Enum("Settings", ObjectSettingsNames());
            // Only boxes carry this field; other items get a fixed value and aren't asked for it.
            item.canBoxThese = item.objectType == ObjectType::_BOX ? r.Enum("canBoxThese", CanBoxTheseNames())
                                                                   : CanBoxThese::SpecificObject;
            item.BoxOnlyTheseCategories = r.OptionalList<ObjectCategory>(
                "BoxOnlyTheseCategories", [](DataReader& e) { return e.AsEnum(ObjectCategoryNames()); });
            item.AssetRef = engine::AssetReference(r.String("AssetRef", false));
            item.objectPrefabPath = item.AssetRef.path;
            item.ObjectSprite = engine::AssetReference(r.String("ObjectSprite", false));

            // Type and boxing role must agree both ways: a box needs the role Box, and nothing
            // else may have it. The two tests together cover both mismatches.
            if (item.objectType == ObjectType::_BOX && item.Settings != ObjectSettings::Box)
                r.Error("Settings", "a box (_BOX) must have the boxing role Box");
            if (item.objectType != ObjectType::_BOX && item.Settings == ObjectSettings::Box)
                r.Error("Settings", "only a box (_BOX) may have the boxing role Box");
            // Boxing by category with an empty list would match no category.
            if (item.canBoxThese == CanBoxThese::Categorys && item.BoxOnlyTheseCategories.empty())
                r.Error("BoxOnlyTheseCategories", "a box that boxes by category needs at least one");
            return item;
        });
    }
    data.LoadText<StorageObjectGroupSO>(sources.groups.first, sources.groups.second, [&](DataReader& r) {
        StorageObjectGroupSO group;
        group.GroupName = r.OptionalString("GroupName", "");
        if (r.Has("LocalizedGroupNames")) group.LocalizedGroupNames = ReadNameKey(r, "LocalizedGroupNames");
        if (r.Has("Price"))
            group.Price = r.Object<CollectionPrice>("Price", [](DataReader& p) {
                CollectionPrice price;
                price.CurrentPrice = p.Enum("CurrentPrice", PriceNames());
                price.HowMuch = p.Int("HowMuch", engine::DataRange<int>::AtLeast(0));
                return price;
            });
        // The returned group has no members yet; they are added to a copy after the ObjectID
        // checks.
        build.groups.push_back({r.String("id", false), r.List<DataRef<StorageObjectSO>>("GroupedStorageObjects", [](DataReader& e) {
                                    return e.AsReference<StorageObjectSO>();
                                })});
        return group;
    });

    data.LoadText<StorageObjectCollectionsSO>(sources.collections.first, sources.collections.second, [&](DataReader& r) {
        StorageObjectCollectionsSO collections;
        collections.CollectionCategory = r.Enum("CollectionCategory", ObjectCategoryNames());
        // As with the groups, the collection record is returned without its groups, which are
        // linked once these exist.
        build.collections.push_back({r.String("id", false),
                                     r.List<DataRef<StorageObjectGroupSO>>("AllCollectionGroups", [](DataReader& e) {
                                         return e.AsReference<StorageObjectGroupSO>();
                                     })});
        return collections;
    });

    // An empty type that gives the registry a record to count for Require; the values themselves
    // go into build.settings.
    struct SettingsRecord {};
    data.LoadText<SettingsRecord>(sources.settings.first, sources.settings.second, [&](DataReader& r) {
        build.settings.commons = r.Reference<StorageObjectGroupSO>("AllCommonObjects");
        build.settings.collections = r.Reference<StorageObjectCollectionsSO>("AllCollectionObjects");
        build.settings.specials = r.Reference<StorageObjectGroupSO>("AllSpecialObjects");
        build.settings.boxes = r.Reference<StorageObjectGroupSO>("AllBoxes");
        build.settings.order = r.Enum("orderObjectsBy", OrderNames());
        build.settings.xrayLessonItem = r.OptionalString("XrayTutorialStorageObject", "");
        build.settings.read = true;
        return SettingsRecord{};
    });

    data.LoadText<CitiesSO>(sources.cities.first, sources.cities.second, [&](DataReader& r) {
        CitiesSO city;
        city.CityIndex = r.Enum("CityIndex", MapCityIndexNames());
        city.MinPrice = r.Int("MinPrice", engine::DataRange<int>::AtLeast(0));
        city.MaxPrice = r.Int("MaxPrice", engine::DataRange<int>::AtLeast(0));
        // Equal prices are accepted, so a city may have a single price.
        if (city.MaxPrice < city.MinPrice) r.Error("MaxPrice", "below MinPrice");
        city.CharacterIds = r.OptionalList<std::string>("Characters", [](DataReader& e) { return e.AsString(false); });
        Build::PoolRefs pools = r.Object<Build::PoolRefs>("ThisCityStorageObjects", [](DataReader& p) {
            Build::PoolRefs refs;
            refs.commons = p.Reference<StorageObjectGroupSO>("CommonStorageObjects");
            refs.collections = p.Reference<StorageObjectCollectionsSO>("StorageItemsCollections");
            refs.specials = p.Reference<StorageObjectGroupSO>("StorageSpecialItems");
            return refs;
        });
        // The pools travel beside the city under its id, and the linking pass joins the two again.
        build.cityPools.emplace_back(r.String("id", false), pools);
        return city;
    });

    // A unit needs items and their groups, the map needs its cities.
    data.Require<StorageObjectGroupSO>(sources.groups.first, 1);
    data.Require<SettingsRecord>(sources.settings.first, 1);
    data.Require<CitiesSO>(sources.cities.first, 1);
    // References are read only after this call, in the linking steps below.
    data.Finish();
    // This assignment replaces errors_, so errors found by hand must be added after it, as the
    // following lines do.
    errors_ = data.errors();
    if (data.Count<StorageObjectSO>() == 0) errors_.push_back({ItemsFolder, "", "holds no items, at least 1 needed"});
    // Each city name known to the game needs a record; a name without one gives one error.
    for (const auto& [cityName, index] : MapCityIndexNames()) {
        if (data.Count<CitiesSO>() == 0) break;  // said once above
        bool found = false;
        for (const CitiesSO* city : data.All<CitiesSO>()) found = found || city->CityIndex == index;
        if (!found) errors_.push_back({sources.cities.first, "", "no city " + std::string(cityName) + ", which is needed"});
    }

    // Items: ids in range and unique, else the item is left out.
    std::map<int, const StorageObjectSO*> byObjectID;
    // Rejected items still exist in the registry and can be referred to, so the group step needs
    // this set to keep them out.
    std::set<const StorageObjectSO*> rejected;
    for (const StorageObjectSO* item : data.All<StorageObjectSO>()) {
        const Build::ItemPlace& place = build.itemPlaces[item->NameForChecking];
        const std::string field = place.path + ".ObjectID";
        if (item->ObjectID < MinObjectID || item->ObjectID > MaxObjectID) {
            errors_.push_back({place.file, field,
                               "item \"" + item->NameForChecking + "\" has ObjectID " + std::to_string(item->ObjectID) +
                                   ", outside " + std::to_string(MinObjectID) + ".." + std::to_string(MaxObjectID) +
                                   "; the item is left out"});
            rejected.insert(item);
            continue;
        }
        // emplace leaves an existing entry alone, so the first item with an ObjectID stays: if two
        // items both have 7, the later one is left out and the message names the earlier one.
        auto [it, added] = byObjectID.emplace(item->ObjectID, item);
        if (!added) {
            errors_.push_back({place.file, field,
                               "item \"" + item->NameForChecking + "\" repeats ObjectID " + std::to_string(item->ObjectID) +
                                   " of \"" + it->second->NameForChecking + "\"; the item is left out"});
            rejected.insert(item);
            continue;
        }
        // Only items that passed both checks reach the item list and the lookup by record id.
        items_.push_back(item);
        itemsById_[item->NameForChecking] = item;
        itemFileOf_[item] = place.file;
    }

    for (const Build::GroupRefs& refs : build.groups) {
        const StorageObjectGroupSO* record = data.Find<StorageObjectGroupSO>(refs.id);
        // For a repeated group id, the first reference list is used and later ones are skipped.
        if (!record || groups_.count(refs.id)) continue;
        // A copy is filled because the registry's record is read-only here.
        auto group = std::make_unique<StorageObjectGroupSO>(*record);
        // Members that did not resolve or were rejected are dropped, so a group holds no null and
        // may be shorter than its file says, even empty.
        for (const DataRef<StorageObjectSO>& member : refs.members)
            if (member && !rejected.count(member.get())) group->GroupedStorageObjects.push_back(member.get());
        groups_[refs.id] = std::move(group);
    }
    // Runs after the groups are stored, as FindGroup searches them; collections point to those
    // finished groups and not to the memberless registry records.
    for (const Build::CollectionRefs& refs : build.collections) {
        const StorageObjectCollectionsSO* record = data.Find<StorageObjectCollectionsSO>(refs.id);
        if (!record || collections_.count(refs.id)) continue;
        auto collections = std::make_unique<StorageObjectCollectionsSO>(*record);
        for (const DataRef<StorageObjectGroupSO>& group : refs.groups)
            if (const StorageObjectGroupSO* g = FindGroup(group.id()); g && group) collections->AllCollectionGroups.push_back(g);
        collections_[refs.id] = std::move(collections);
    }
    if (build.settings.read) {
        // The id is looked up again because the reference leads to the registry's record, which
        // has no members.
        AllCommonObjects = build.settings.commons ? FindGroup(build.settings.commons.id()) : nullptr;
        AllCollectionObjects = build.settings.collections ? FindCollections(build.settings.collections.id()) : nullptr;
        AllSpecialObjects = build.settings.specials ? FindGroup(build.settings.specials.id()) : nullptr;
        AllBoxes = build.settings.boxes ? FindGroup(build.settings.boxes.id()) : nullptr;
        orderObjectsBy = build.settings.order;
        const std::string& lessonItem = build.settings.xrayLessonItem;
        // Only accepted items are found, so a lesson item left out for its ObjectID is reported
        // here too. An empty name means none is wanted and is no error.
        XrayTutorialStorageObject = lessonItem.empty() ? nullptr : FindItem(lessonItem);
        if (!lessonItem.empty() && !XrayTutorialStorageObject)
            errors_.push_back({sources.settings.first, "XrayTutorialStorageObject", "no item " + lessonItem});
    }
    for (const auto& [id, pools] : build.cityPools) {
        const CitiesSO* record = data.Find<CitiesSO>(id);
        if (!record) continue;
        auto city = std::make_unique<CitiesSO>(*record);
        // An unset or unknown pool becomes null, which the item service takes as an empty one.
        city->ThisCityStorageObjects.CommonStorageObjects = pools.commons ? FindGroup(pools.commons.id()) : nullptr;
        city->ThisCityStorageObjects.StorageItemsCollections =
            pools.collections ? FindCollections(pools.collections.id()) : nullptr;
        city->ThisCityStorageObjects.StorageSpecialItems = pools.specials ? FindGroup(pools.specials.id()) : nullptr;
        // The raw pointer is taken before the move, which would leave city null. The record itself
        // doesn't move, so the pointer stays valid while cityRecords_ owns it.
        cities_.push_back(city.get());
        cityRecords_.push_back(std::move(city));
    }
    // Puts the cities in ascending CityIndex whatever their order in the file, which the city
    // pools of a draw then follow.
    std::stable_sort(cities_.begin(), cities_.end(),
                     [](const CitiesSO* a, const CitiesSO* b) { return a->CityIndex < b->CityIndex; });
    return ok();
}

// Empty when there are no errors. Otherwise a heading with the count, such as "2 errors:", is
// followed by one indented line per error.
std::string StorageDesignData::ErrorReport() const
{
    if (errors_.empty()) return {};
    std::ostringstream s;
    s << "Item design data has " << errors_.size() << (errors_.size() == 1 ? " error:" : " errors:");
    for (const auto& e : errors_) s << "\n  " << e.ToString();
    return s.str();
}

// Takes the record id, not the numeric ObjectID, and returns null for an unknown or left-out item.
const StorageObjectSO* StorageDesignData::FindItem(const std::string& id) const
{
    auto it = itemsById_.find(id);
    return it == itemsById_.end() ? nullptr : it->second;
}

// Returns the linked group, so during loading it finds something only after the group step has
// run.
const StorageObjectGroupSO* StorageDesignData::FindGroup(const std::string& id) const
{
    auto it = groups_.find(id);
    return it == groups_.end() ? nullptr : it->second.get();
}

const StorageObjectCollectionsSO* StorageDesignData::FindCollections(const std::string& id) const
{
    auto it = collections_.find(id);
    return it == collections_.end() ? nullptr : it->second.get();
}

// Returns a reference, so callers can keep pointers into the data only as long as the cache holds
// it.
const StorageDesignData& GameItemData()
{
    return CachedGameData<StorageDesignData>();
}
