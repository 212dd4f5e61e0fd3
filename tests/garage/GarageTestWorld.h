#pragma once
// A garage built by hand around a voxel space of whole cells, a generation
// manager with its generator, and item models made of one cube, registered
// with the asset loader as the game registers its models.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageGenerator.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"
#include "game/storage/StorageParentMover.h"

namespace garagetest {

constexpr const char* CubeModel = "test/cube";    // one unit cube standing on the origin
constexpr const char* EmptyModel = "test/empty";  // no renderer at all
constexpr const char* FlatModel = "test/flat";    // a cube squashed to no height

inline engine::GameObject* AddCube(engine::Transform* parent, engine::Vector3 position, engine::Vector3 size)
{
    static const auto mesh = engine::Mesh::Box(engine::Vector3::one());
    engine::GameObject* part = engine::GameObject::Create("cube", parent);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(size);
    part->AddComponent<engine::MeshFilter>(mesh);
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("m", engine::Color::red()));
    return part;
}

inline void RegisterModels()
{
    engine::AssetLoader::RegisterTemplate(CubeModel, engine::Template("cube", [](engine::GameObject& root) {
        root.AddComponent<StorageObject>();
        AddCube(root.transform(), {0, 0.5f, 0}, engine::Vector3::one());
    }));
    engine::AssetLoader::RegisterTemplate(EmptyModel, engine::Template("empty", [](engine::GameObject& root) {
        root.AddComponent<StorageObject>();
    }));
    engine::AssetLoader::RegisterTemplate(FlatModel, engine::Template("flat", [](engine::GameObject& root) {
        root.AddComponent<StorageObject>();
        AddCube(root.transform(), {0, 0, 0}, {1, 0, 1});
    }));
}

// Items owned here so tests hold plain pointers, as they do to design data.
class Items {
public:
    const StorageObjectSO* Make(Vector3Int voxels, Stackable stackable = Stackable::Anywhere,
                                ObjectSettings settings = ObjectSettings::EndpointOrInsideBox, int price = 10,
                                const char* model = CubeModel, ObjectType type = ObjectType::Common)
    {
        StorageObjectSO& item = items_.emplace_back();
        item.ObjectID = static_cast<int>(items_.size());
        item.NameForChecking = "item" + std::to_string(item.ObjectID);
        item.voxels = voxels;
        item.stackable = stackable;
        item.Settings = settings;
        item.price = price;
        item.objectType = type;
        item.AssetRef = engine::AssetReference(model);
        return &item;
    }

private:
    std::deque<StorageObjectSO> items_;
};

// A garage whose space is gx x gy x gz cells of edge 1, its minimum corner at
// the origin; the row stands at world z 0.
inline GarageController* MakeGarage(Vector3Int cells, float x = 0)
{
    engine::GameObject* root = engine::GameObject::Create("Garage");
    root->transform()->SetPosition({x, 0, 0});
    auto* garage = root->AddComponent<GarageController>();
    const engine::Vector3 size(static_cast<float>(cells.x), static_cast<float>(cells.y), static_cast<float>(cells.z));
    auto* space = engine::GameObject::Create("Space", root->transform())->AddComponent<engine::BoxCollider>(size * 0.5f, size);
    space->SetEnabled(false);
    garage->GarageSpaceBBox = space;
    garage->VoxelParent = engine::GameObject::Create("VoxelParent", root->transform());
    auto* mover = engine::GameObject::Create("Mover", root->transform())->AddComponent<StorageParentMover>();
    mover->StorageParent = engine::GameObject::Create("StorageParent", mover->transform());
    mover->MaxMovement = 0;  // items stay where the grid put them
    garage->StorageParentMover = mover;
    return garage;
}

struct World {
    engine::Engine engine;
    StorageManagerGarage* manager = nullptr;
    StorageGenerator* generator = nullptr;

    World()
    {
        engine::AssetLoader::Reset();
        RegisterModels();
        engine::GameObject* go = engine::GameObject::Create("StorageManagerGarage");
        manager = go->AddComponent<StorageManagerGarage>();
        generator = go->AddComponent<StorageGenerator>();
        manager->myGenerator = generator;
        generator->storageManager = manager;
        generator->voxelBy = VoxelizeBy::voxelSize;
        generator->voxelSize = 1;
        generator->StorageObjectParentPrefab = StorageObjectParent::MakeTemplate(1.2f, 0.1f);
    }

    // Places the things in the garage and steps the frames until it is done.
    bool Place(GarageController* garage, std::vector<const StorageObjectSO*> things, std::vector<BoxedObjects> boxes = {})
    {
        engine::RoutineHandle run =
            manager->StartRoutine(manager->GenerateNewStorageRoutine(garage, std::move(things), std::move(boxes)));
        return engine.StepUntil([&] { return run.IsDone(); }, 2000);
    }
};

// Grid coordinates of the cells an item occupies, in creation order.
inline std::vector<Vector3Int> CellsOf(const GarageController& garage, const StorageObject* item)
{
    std::vector<Vector3Int> out;
    for (const VoxelCube& cell : garage.Voxels.cells)
        if (cell.GetObjectInVoxels() == item) out.push_back(cell.vector3DPosition);
    return out;
}

} // namespace garagetest
