#pragma once
// The item design data: every item file of data/items/, the groups and
// collections built from them, the item settings of the hub and the garage,
// and the cities with their pools. Loaded once; the records are read-only and
// live as long as this object.
//
//   StorageDesignData data;
//   if (!data.Load()) engine::Log::Error(data.ErrorReport());
//
// An item whose ObjectID lies outside 1..1999 or repeats another's is
// rejected: it is reported with its file and id and left out of every group.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataRegistry.h"
#include "game/storage/CitiesSO.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObjectGroupSO.h"

class StorageDesignData {
public:
    static constexpr int MinObjectID = 1;
    static constexpr int MaxObjectID = 1999;

    // File names inside the data folder.
    static constexpr const char* ItemsFolder = "items";
    static constexpr const char* GroupsFile = "ItemGroups.json";
    static constexpr const char* CollectionsFile = "ItemCollections.json";
    static constexpr const char* SettingsFile = "ItemSettings.json";
    static constexpr const char* CitiesFile = "Cities.json";

    // One file's name (as errors name it) and its text.
    using FileText = std::pair<std::string, std::string>;
    struct Sources {
        std::vector<FileText> items;
        FileText groups, collections, settings, cities;
    };

    // Reads the data folder (the engine's data folder when empty). False when
    // any error was found; the valid records are kept either way.
    bool Load(const std::filesystem::path& dataDir = {});
    // The same from texts (tests); model and picture files are not checked.
    bool LoadSources(const Sources& sources);

    bool ok() const { return errors_.empty(); }
    const std::vector<engine::DataError>& errors() const { return errors_; }
    std::string ErrorReport() const;

    // Valid items in file order.
    const std::vector<const StorageObjectSO*>& Items() const { return items_; }
    const StorageObjectSO* FindItem(const std::string& id) const;
    const StorageObjectGroupSO* FindGroup(const std::string& id) const;
    const StorageObjectCollectionsSO* FindCollections(const std::string& id) const;
    // Every city in ascending CityIndex.
    const std::vector<const CitiesSO*>& Cities() const { return cities_; }
    // The item files read, relative to the data folder.
    const std::vector<std::string>& ItemFiles() const { return itemFiles_; }

    // Settings of the hub's item service and of the garage.
    const StorageObjectGroupSO* AllCommonObjects = nullptr;
    const StorageObjectCollectionsSO* AllCollectionObjects = nullptr;
    const StorageObjectGroupSO* AllSpecialObjects = nullptr;
    const StorageObjectGroupSO* AllBoxes = nullptr;
    OrderObjectsBy orderObjectsBy = OrderObjectsBy::XYVoxelCountStackable;
    // The tutorial's X-ray item, boxed in the power-ups visit's second unit; none when unnamed.
    const StorageObjectSO* XrayTutorialStorageObject = nullptr;

private:
    struct Build;
    void Clear();

    std::unique_ptr<engine::DataRegistry> registry_;
    std::vector<engine::DataError> errors_;
    std::vector<const StorageObjectSO*> items_;
    std::vector<std::string> itemFiles_;
    std::map<std::string, const StorageObjectSO*> itemsById_;
    std::map<const StorageObjectSO*, std::string> itemFileOf_;
    std::map<std::string, std::unique_ptr<StorageObjectGroupSO>> groups_;
    std::map<std::string, std::unique_ptr<StorageObjectCollectionsSO>> collections_;
    std::vector<std::unique_ptr<CitiesSO>> cityRecords_;
    std::vector<const CitiesSO*> cities_;
};

// The game's item data from the engine's data folder, loaded on first use (and
// again when the folder changes) and kept for the whole run. Errors are logged
// when it loads; the valid records serve.
const StorageDesignData& GameItemData();
