#pragma once
// Items made by hand and the game's persistent hub (its save manager on an
// in-memory store, its item service) for the storage tests.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageTutorialLink.h"
#include "tests/support/GameWorld.h"
#include "game/tutorial/TutorialManager.h"

// Owns the items so tests can hold plain pointers, as they do to design data.
class TestItems {
public:
    const StorageObjectSO* Make(int price, ObjectType type = ObjectType::Common, Vector3Int voxels = {1, 1, 1},
                                ObjectCategory category = ObjectCategory::Toys,
                                ObjectSettings settings = ObjectSettings::EndpointOrInsideBox,
                                Stackable stackable = Stackable::Anywhere)
    {
        StorageObjectSO& item = items_.emplace_back();
        item.ObjectID = nextId_++;
        item.NameForChecking = "item" + std::to_string(item.ObjectID);
        item.price = price;
        item.objectType = type;
        item.voxels = voxels;
        item.objectCategory = category;
        item.Settings = settings;
        item.stackable = stackable;
        return &item;
    }
    const StorageObjectSO* Box(int voxelCount, std::vector<ObjectCategory> accepts)
    {
        StorageObjectSO& box = items_.emplace_back();
        box.ObjectID = nextId_++;
        box.NameForChecking = "box" + std::to_string(box.ObjectID);
        box.objectType = ObjectType::_BOX;
        box.Settings = ObjectSettings::Box;
        box.voxels = {voxelCount, 1, 1};
        box.canBoxThese = CanBoxThese::Categorys;
        box.BoxOnlyTheseCategories = std::move(accepts);
        return &box;
    }
    std::vector<const StorageObjectSO*> Prices(std::initializer_list<int> prices)
    {
        std::vector<const StorageObjectSO*> out;
        for (int p : prices) out.push_back(Make(p));
        return out;
    }

private:
    std::deque<StorageObjectSO> items_;
    int nextId_ = 1;
};

inline std::vector<int> PricesOf(const std::vector<const StorageObjectSO*>& items)
{
    std::vector<int> out;
    for (const StorageObjectSO* i : items) out.push_back(i->price);
    return out;
}

// The game's hub, its first start-up phase run as the game runs it; the item
// service then lists the given groups instead of the game's items and cities.
class StorageWorld {
public:
    explicit StorageWorld(const StorageObjectGroupSO* commons = nullptr,
                          const StorageObjectCollectionsSO* collections = nullptr,
                          const StorageObjectGroupSO* specials = nullptr)
    {
        StorageTutorialLink::Reset();
        engine::PlatformRandom::SetSeed(12345);
        hub = world.StartWithHub();
        hubObject = hub->gameObject();
        save = hub->saveLoadMgr.get();
        items = hub->itemDistributMgr.get();
        items->AllCommonObjects = commons;
        items->AllCollectionObjects = collections;
        items->AllSpecialObjects = specials;
        items->AllCities.clear();  // the tests' small game has no cities until a test adds them
        items->AwakeInitialize();
    }
    ~StorageWorld() { StorageTutorialLink::Reset(); }

    test_support::GameWorld world;
    engine::Engine& engine = world.engine;
    engine::GameObject* hubObject = nullptr;
    PernamentScene* hub = nullptr;
    SaveLoadManager* save = nullptr;
    ItemsDistributionManager* items = nullptr;
};
