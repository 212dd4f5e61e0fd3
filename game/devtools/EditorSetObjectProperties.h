#pragma once
// The item authoring bench: steps through a list of items, placing one at a
// time in a test garage (or adding each to the last), and the checks behind
// authoring new items: ids that repeat, the next free id, and the display
// name made from a model's asset name. tools/item-tools runs them on a data
// folder; in a game scene the component is inert.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/StorageObjectSO.h"

class GarageController;
class StorageGenerator;
class StorageManagerGarage;
class StorageObject;

// One item as its file names it, read before any check rejects it.
struct ItemIdEntry {
    std::string name;  // the record's id ("Buddha")
    int ObjectID = 0;
    std::string file;  // relative to the data folder
};

class EditorSetObjectProperties : public engine::Component {
public:
    // The largest id the found-items record has a flag for.
    static constexpr int MaxObjectID = 1999;

    std::vector<const StorageObjectSO*> StorageObjectsList;
    engine::Ref<StorageGenerator> generator;
    engine::Ref<::StorageManagerGarage> StorageManager;
    engine::Ref<GarageController> TestingGarage;
    int CurrentIndex = -1;
    bool AddAdditively = false;
    bool ResetVoxelsSettings = true;
    std::string path = "Objects Database/StorageObjects/";
    engine::Ref<StorageObject> myObject;
    bool modifyScale = false;
    float NewScale = 1.0f;
    std::string ObjectName;
    ObjectType objectType = ObjectType::Common;
    ObjectCategory objectCategory = ObjectCategory::Antique;
    Stackable stackable = Stackable::Anywhere;
    ObjectSettings Settings = ObjectSettings::EndpointOrInsideBox;
    int price = 0;

    // The positions of every pair of entries sharing an id, once from each
    // side, in list order; each is logged as "This item Id is same: " and "as this:".
    static std::vector<std::pair<size_t, size_t>> CheckForSameIDs(const std::vector<ItemIdEntry>& items);
    // The smallest id of at least 1 that no item uses (so 1 for no items, and
    // the largest plus one when every id below it is taken); none when every
    // id up to MaxObjectID is taken.
    static std::optional<int> GiveMeFreeID(const std::vector<int>& ids);
    // "oldWooden_chair" -> "Old Wooden Chair".
    static std::string GetName(const std::string& BadName);

    void changeScale();
    void ClearStorage();
    // Shows the next (or previous) item of the list in the test garage.
    engine::Routine generateItem(bool next);
};
