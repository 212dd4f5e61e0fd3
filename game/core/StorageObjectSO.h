#pragma once
// One item of the game's design data, read-only at run time. Boxes are items
// too (kind _BOX); they choose their contents by category.

#include <string>
#include <vector>

#include "engine/platform/AssetLoader.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/StorageObjectEnums.h"
#include "game/core/Vector3Int.h"

// The item-name key whose text id is the given one (design data stores the
// id); false when no item name has that id.
bool StorageObjectNameFromTextID(int textID, StorageObjectNameEnums* name);

struct StorageObjectSO {
    engine::AssetReference AssetRef;      // the 3D model's template, root carries a StorageObject
    std::string objectPrefabPath;         // authoring label
    std::string NameForChecking;          // authoring label: the record's id in the data files
    std::string ObjectPrefabForTesting;   // authoring label
    engine::AssetReference ObjectSprite;  // the picture
    LocalizatianStorageObjectsNames LocalizedNamesEnum{StorageObjectNameEnums::Box};
    ObjectType objectType = ObjectType::Common;
    int price = 0;  // dollars; 0 marks a zero-value filler
    float objectScale = 1.0f;
    int ObjectID = 0;  // index of the found flag, 1..1999
    Vector3Int voxels{1, 1, 1};
    ObjectCategory objectCategory = ObjectCategory::NONE;
    Stackable stackable = Stackable::Anywhere;
    ObjectSettings Settings = ObjectSettings::EndpointOrInsideBox;
    CanBoxThese canBoxThese = CanBoxThese::SpecificObject;
    std::vector<ObjectCategory> BoxOnlyTheseCategories;

    // Authoring hooks; nothing to do in the game.
    void Store() {}
    void MakeDirty() {}

    int VoxelCount() const { return voxels.x * voxels.y * voxels.z; }
    int NameTextID() const { return TextId(LocalizedNamesEnum.ObjectNameEnum); }
};
