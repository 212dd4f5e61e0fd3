/*
 * Checks item ids, makes display names and places single items in a test garage. The three static
 * helpers work on plain data and need no scene. generateItem moves CurrentIndex, prepares the
 * voxel grid, loads the model once just to read its name, and then has the generator place a
 * second copy, which becomes myObject. The garage's StorageObjects list ties these steps together:
 * the naming copy must leave it before the generator runs, and its growth tells whether the item
 * found room.
 */
#include "game/devtools/EditorSetObjectProperties.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageGenerator.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"

std::vector<std::pair<size_t, size_t>> EditorSetObjectProperties::CheckForSameIDs(const std::vector<ItemIdEntry>& items)
{
    std::vector<std::pair<size_t, size_t>> same;
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < items.size(); ++j) {
            // Both loops cover the whole list, so a pair is reported from each side: ids 5, 7, 5
            // give (0, 2) and (2, 0).
            if (i == j || items[i].ObjectID != items[j].ObjectID) continue;
            engine::Log::Error("This item Id is same: " + items[i].name + " (" + items[i].file + ", id " +
                               std::to_string(items[i].ObjectID) + ")");
            engine::Log::Error("as this: " + items[j].name + " (" + items[j].file + ")");
            same.emplace_back(i, j);
        }
    return same;
}

std::optional<int> EditorSetObjectProperties::GiveMeFreeID(const std::vector<int>& ids)
{
    // The set absorbs repeated ids; zero, negative and too large ids are harmless, as the search
    // only asks about 1 to MaxObjectID. For 1, 2, 4 it returns 3.
    const std::set<int> taken(ids.begin(), ids.end());
    for (int id = 1; id <= MaxObjectID; ++id)
        if (!taken.count(id)) return id;
    return std::nullopt;
}

std::string EditorSetObjectProperties::GetName(const std::string& BadName)
{
    // The unsigned char parameter matters: isspace is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    const bool blank = std::all_of(BadName.begin(), BadName.end(), [](unsigned char c) { return std::isspace(c); });
    if (BadName.empty() || blank) return "";
    std::string out;
    // An underscore stands for a blank here too, so "Wooden_Chair" gets one blank, not two.
    char previous = 0;
    for (size_t i = 0; i < BadName.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(BadName[i]);
        // The first character is only raised to upper case, so a leading underscore stays as it
        // is.
        if (i == 0) {
            out += static_cast<char>(std::toupper(c));
        } else if (c == '_') {
            out += ' ';
        } else if (std::islower(c) && (previous == ' ' || previous == '_')) {
            // A small letter after a blank or underscore starts a new word and is raised.
            out += static_cast<char>(std::toupper(c));
        } else if (std::isupper(c) && previous != ' ') {
            // A capital splits off a new word unless a blank already precedes it. Each capital in
            // a run is split, so "TVStand" becomes "T V Stand".
            out += ' ';
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(c);
        }
        // Holds the input character, not the raised one, with an underscore stored as a blank. In
        // "Wooden_Chair" the C therefore sees a blank and adds no second one.
        previous = c == '_' ? ' ' : static_cast<char>(c);
    }
    return out;
}

void EditorSetObjectProperties::changeScale()
{
    if (modifyScale && myObject) myObject->transform()->SetLocalScale({NewScale, NewScale, NewScale});
}

void EditorSetObjectProperties::ClearStorage()
{
    if (!generator || !TestingGarage) return;
    generator->ClearInitialVoxelGrid(TestingGarage.get(), true);
    generator->ClearStorageParent(TestingGarage.get(), true);
}

engine::Routine EditorSetObjectProperties::generateItem(bool next)
{
    // Cleared first, so any early exit below leaves no item from the previous step selected.
    myObject = nullptr;
    if (StorageObjectsList.empty() || !generator || !StorageManager || !TestingGarage) {
        engine::Log::Warning("EditorSetObjectProperties: no item, garage or generator to place with");
        co_return;
    }
    CurrentIndex += next ? 1 : -1;
    StorageManager->StorageObjects = StorageObjectsList;
    // The ends hold instead of wrapping: with three items, next at index 2 goes to 3 and back to
    // 2. From the initial -1, next gives 0, and previous gives -2, which also becomes 0.
    CurrentIndex = std::clamp(CurrentIndex, 0, static_cast<int>(StorageObjectsList.size()) - 1);

    if (!AddAdditively) ClearStorage();
    if (ResetVoxelsSettings) generator->ClearInitialVoxelGrid(TestingGarage.get(), true);
    // The voxel count is taken from the garage's bounds before the grid is built.
    generator->UpdateVoxelCount(TestingGarage->GarageSpaceBBox->bounds());
    generator->BuildInitialVoxelGrid(TestingGarage.get());

    const StorageObjectSO* item = StorageObjectsList[static_cast<size_t>(CurrentIndex)];
    auto holder = std::make_shared<StorageObjectAdressablesWrapper>();
    co_await StorageManager->GenerateOneStorageObject(TestingGarage, item, holder, true);
    StorageObject* measured = holder->storageObject.get();
    if (!measured) {
        engine::Log::Warning("EditorSetObjectProperties: the model of " + item->NameForChecking + " did not load");
        co_return;
    }
    ObjectName = GetName(measured->gameObject()->name);
    // The generator places a model of its own; this one only named the item.
    auto& placed = TestingGarage->StorageObjects;
    // Taken out of the list before it is destroyed, so the garage keeps no entry for it and the
    // size read below does not count it.
    placed.erase(std::remove(placed.begin(), placed.end(), engine::Ref<StorageObject>(measured)), placed.end());
    measured->gameObject()->SetActive(false);
    engine::GameObject::Destroy(measured->gameObject());

    // The generator's result is read from the list: an unchanged size means nothing was placed,
    // and otherwise the last entry is taken as the new item.
    const size_t before = placed.size();
    std::vector<const StorageObjectSO*> one{item};
    co_await generator->GenerateStorageByVoxels(one, {});
    if (!TestingGarage || TestingGarage->StorageObjects.size() == before) co_return;  // no room for it
    myObject = TestingGarage->StorageObjects.back();
    // Scaling has to come before Initialize, which measures the item in voxels at the size it then
    // has.
    changeScale();
    if (myObject) myObject->Initialize(generator->voxelSize);  // measured again, at its new scale
}
