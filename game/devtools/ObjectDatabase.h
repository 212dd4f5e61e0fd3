#pragma once
// A database of item models gathered from a tree of named groups: the groups
// are walked depth first and their models listed in order. Authored as JSON
// (tools/item-tools gather-models):
//
//   { "Name": "All", "AllStorageObjects": [],
//     "SubGroups": [ { "Name": "Toys", "AllStorageObjects": ["Doll", "Toy_Car"], "SubGroups": [] } ] }

#include <string>
#include <vector>

#include "engine/data/DataReader.h"

struct StorageObjectsSubGroup {
    std::string Name;
    std::vector<StorageObjectsSubGroup> SubGroups;
    std::vector<std::string> AllStorageObjects;  // model names (data/models/<name>.json)

    // A group tree; nested deeper than MaxDepth is refused as an error.
    static StorageObjectsSubGroup Read(engine::DataReader& r, int depth = 0);
    static constexpr int MaxDepth = 32;
};

class ObjectDatabase {
public:
    std::vector<std::string> AllModelObjects;
    StorageObjectsSubGroup AllObjectsWithSubGroups;
    std::vector<std::string> AllStorageObjects;
    int indexRemoveAt = 0;

    // Every model object of AllModelObjects, in order, joins AllStorageObjects.
    void AddStorageObjectComponent();
    // AllStorageObjects rebuilt from the group tree (the root's own models not taken).
    void RefreshAllStorageObjects();
    void TraverseHierarchy(const StorageObjectsSubGroup& group);
    // Removes entry indexRemoveAt of AllStorageObjects; false when there is none.
    bool RemoveIndex();
};

// Puts one group tree into a database: it replaces the root's first sub-group
// of the same name, or joins the root's sub-groups.
class FillDatabaseWithStorageObjects {
public:
    ObjectDatabase* Database = nullptr;
    StorageObjectsSubGroup AllSubGroups;

    void FillDatagase();
    // The index of the root's first sub-group named as subGroup, or -1.
    int CheckIfAlreadyFilled(const StorageObjectsSubGroup& subGroup) const;
};
