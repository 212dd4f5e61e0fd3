/*
 * Turns a tree of named groups into one flat list of model names and lets a tool edit both.
 * FillDatagase changes only the tree, so the flat list follows once RefreshAllStorageObjects walks
 * the tree again. That refresh starts from an empty list, so names added by
 * AddStorageObjectComponent are dropped and entries taken out by RemoveIndex come back if the tree
 * still has them.
 */
#include "game/devtools/ObjectDatabase.h"

#include "engine/core/Log.h"

StorageObjectsSubGroup StorageObjectsSubGroup::Read(engine::DataReader& r, int depth)
{
    StorageObjectsSubGroup group;
    group.Name = r.String("Name");
    group.AllStorageObjects =
        r.OptionalList<std::string>("AllStorageObjects", [](engine::DataReader& e) { return e.AsString(false); });
    // The root is depth 0, so a group at depth 32 keeps its name and models but reports the error
    // and reads no sub-groups, which bounds the recursion.
    if (depth >= MaxDepth) {
        r.Error("SubGroups", "groups nested deeper than " + std::to_string(MaxDepth));
        return group;
    }
    group.SubGroups = r.OptionalList<StorageObjectsSubGroup>(
        "SubGroups", [depth](engine::DataReader& e) { return Read(e, depth + 1); });
    return group;
}

void ObjectDatabase::AddStorageObjectComponent()
{
    for (const std::string& model : AllModelObjects) AllStorageObjects.push_back(model);
}

void ObjectDatabase::RefreshAllStorageObjects()
{
    AllStorageObjects.clear();
    TraverseHierarchy(AllObjectsWithSubGroups);
}

void ObjectDatabase::TraverseHierarchy(const StorageObjectsSubGroup& group)
{
    for (const StorageObjectsSubGroup& sub : group.SubGroups) {
        // A group's own models go in before those of its sub-groups: Toys with Doll, holding Cars
        // with Toy_Car, gives Doll, Toy_Car.
        AllStorageObjects.insert(AllStorageObjects.end(), sub.AllStorageObjects.begin(), sub.AllStorageObjects.end());
        engine::Log::Info(sub.Name);
        TraverseHierarchy(sub);
    }
}

bool ObjectDatabase::RemoveIndex()
{
    if (indexRemoveAt < 0 || indexRemoveAt >= static_cast<int>(AllStorageObjects.size())) return false;
    AllStorageObjects.erase(AllStorageObjects.begin() + indexRemoveAt);
    return true;
}

void FillDatabaseWithStorageObjects::FillDatagase()
{
    if (!Database) return;
    std::vector<StorageObjectsSubGroup>& roots = Database->AllObjectsWithSubGroups.SubGroups;
    // A match is replaced whole, its old sub-groups included; nothing is merged.
    const int same = CheckIfAlreadyFilled(AllSubGroups);
    if (same >= 0) roots[static_cast<size_t>(same)] = AllSubGroups;
    else roots.push_back(AllSubGroups);
}

int FillDatabaseWithStorageObjects::CheckIfAlreadyFilled(const StorageObjectsSubGroup& subGroup) const
{
    if (!Database) return -1;
    const std::vector<StorageObjectsSubGroup>& roots = Database->AllObjectsWithSubGroups.SubGroups;
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].Name == subGroup.Name) return static_cast<int>(i);
    return -1;
}
