#pragma once
// Items made by hand and a small persistent hub (save manager with an
// in-memory store and the item service) for the storage tests.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageTutorialLink.h"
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

// A hub with the save manager and the item service, started as the game starts it.
class StorageWorld {
public:
    explicit StorageWorld(const StorageObjectGroupSO* commons = nullptr,
                          const StorageObjectCollectionsSO* collections = nullptr,
                          const StorageObjectGroupSO* specials = nullptr)
    {
        PlayerPrefs::UseInMemory();
        StorageTutorialLink::Reset();
        engine::PlatformRandom::SetSeed(12345);
        hubObject = engine::GameObject::Instantiate(engine::Template("Hub", [&](engine::GameObject& root) {
            hub = root.AddComponent<PernamentScene>();
            auto* saveObject = engine::GameObject::Create("SaveLoadManager", root.transform());
            save = saveObject->AddComponent<SaveLoadManager>();
            save->FirstRunData = saveObject->AddComponent<SaveLoadFirstRunValues>();
            save->timeStampManager = saveObject->AddComponent<TimeStampManager>();
            items = engine::GameObject::Create("ItemsDistributionManager", root.transform())
                        ->AddComponent<ItemsDistributionManager>();
            items->AllCommonObjects = commons;
            items->AllCollectionObjects = collections;
            items->AllSpecialObjects = specials;
            hub->saveLoadMgr = save;
            hub->itemDistributMgr = items;
            hub->tutorialManager =
                engine::GameObject::Create("TutorialManager", root.transform())->AddComponent<TutorialManager>();
        }));
    }
    ~StorageWorld() { StorageTutorialLink::Reset(); }

    engine::Engine engine;
    engine::GameObject* hubObject = nullptr;
    PernamentScene* hub = nullptr;
    SaveLoadManager* save = nullptr;
    ItemsDistributionManager* items = nullptr;
};
