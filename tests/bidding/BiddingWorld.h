#pragma once
// The garage's screens on a 1080 x 1920 screen with the counter hub, the
// English texts, the game's sounds (their plays show in the audio log), a camera that
// looks into a garage, and a unit of cube items that can be tapped.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/bidding/GarageScreens.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/scenes/SceneScaffold.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageObject.h"
#include "tests/counters/CounterHub.h"

namespace biddingtest {

// Every sound played since the log was cleared, by type name.
inline std::vector<std::string> Played()
{
    std::vector<std::string> names;
    for (const engine::AudioEvent& e : engine::AudioLog::Entries())
        if (e.action == engine::AudioAction::Play || e.action == engine::AudioAction::PlayOneShot) names.push_back(e.clip);
    return names;
}

// How many of them are clips the game's sound data gives that effect.
inline int CountOf(const std::vector<std::string>& names, SoundFxTypes type)
{
    const std::vector<std::string> clips = CounterHub::ClipsOf(type);
    int n = 0;
    for (const std::string& name : names) n += std::find(clips.begin(), clips.end(), name) != clips.end();
    return n;
}

struct World {
    static constexpr double kDt = 0.02;
    static inline World* building = nullptr;

    CounterHub hub;
    LocalizationManager* texts = nullptr;
    GarageScreens screens;
    engine::Camera* camera = nullptr;
    StorageManagerGarage* storage = nullptr;
    GarageController* garage = nullptr;
    std::vector<std::unique_ptr<StorageObjectSO>> items;

    World()
    {
        engine::Screen::SetSize(1080, 1920);
        engine::Device::SetScreenSize(1080, 1920);
        texts = hub.hub->localizationManager.get();

        building = this;
        auto& scenes = engine::SceneManager::Get();
        scenes.Register("_BiddingTest", [](engine::Scene& scene) {
            const SceneScaffold scaffold = BuildSceneScaffold(scene, "Garage", engine::Color(0.45f, 0.40f, 0.34f, 1));
            World& w = *building;
            w.camera = scaffold.camera;
            w.camera->transform()->SetPosition({0, 1.2f, -6});
            w.screens = BuildGarageScreens(scaffold.content, scaffold.canvas, scaffold.camera);
            w.storage = engine::GameObject::Create("StorageManagerGarage", scene.CreateRoot("Garage")->transform())
                            ->AddComponent<StorageManagerGarage>();
            w.garage = engine::GameObject::Create("GarageController")->AddComponent<GarageController>();
        });
        scenes.LoadSceneNow("_BiddingTest");
        storage->CurrentStorage = std::make_shared<StorageUnit>(garage, 0);
        engine.StepFrames(2, kDt);
        engine::AudioLog::Clear();
    }
    ~World()
    {
        // The scene manager outlives the engine: a scene left loaded would draw in the next test.
        engine::SceneManager::Get().UnloadSceneNow("_BiddingTest");
        LocalizationManager::Instance = nullptr;
        engine::Device::Reset();
    }

    const StorageObjectSO* Item(ObjectType type, int price)
    {
        auto item = std::make_unique<StorageObjectSO>();
        item->objectType = type;
        item->price = price;
        items.push_back(std::move(item));
        return items.back().get();
    }

    // A cube item of the current unit standing at x.
    StorageObject* Place(const StorageObjectSO* setting, float x)
    {
        static const auto mesh = engine::Mesh::Box(engine::Vector3::one());
        engine::GameObject* go = engine::GameObject::Create("Item");
        auto* item = go->AddComponent<StorageObject>();
        go->AddComponent<StorageItemClickable>();  // as the unit's loader gives every placed item
        item->ObjectSetting = setting;
        engine::GameObject* cube = engine::GameObject::Create("cube", go->transform());
        cube->AddComponent<engine::MeshFilter>(mesh);
        cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("m", engine::Color::red()));
        go->transform()->SetPosition({x, 0.5f, 0});
        go->SetActive(true);
        item->Initialize(0.25f);
        garage->StorageObjects.emplace_back(item);
        return item;
    }

    // A tap at the item's centre, through the input the backends feed.
    void Tap(StorageObject* item)
    {
        const engine::Vector3 p = camera->WorldToScreenPoint(item->GetBounds(false).center);
        engine::Input::Push({engine::PointerPhase::Down, {p.x, p.y}});
        engine::Input::Push({engine::PointerPhase::Up, {p.x, p.y}});
        engine.Step(kDt);
    }

    void Seconds(double s) { engine.StepFrames(static_cast<int>(s / kDt + 0.5), kDt); }

    engine::Engine& engine = hub.engine;
};

} // namespace biddingtest
