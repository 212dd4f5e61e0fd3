// The visibility measure in the garage as the game builds it: a unit of 40
// items, real ones generated in the first garage and parcels in front, door open. One render of the
// outline camera at its own size, and the whole measure in both modes (its
// frame waits cost nothing here: the loop steps frames back to back).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetLoader.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "game/auction/CalculateVisibilityController.h"
#include "game/auction/CameraOutlineController.h"
#include "game/auction/GamePlayManager.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageParentMover.h"
#include "game/storage/StorageUnit.h"

using namespace engine;

namespace {

constexpr size_t UnitSize = 40;

struct Unit {
    Engine engine;
    GarageController* garage = nullptr;
    CalculateVisibilityController* measure = nullptr;
    CameraOutlineController* outline = nullptr;
    bool ok = false;

    Unit()
    {
        Log::SetQuiet(true);
        Screen::SetSize(1080, 1920);
        AssetLoader::Reset();
        const StorageDesignData& data = GameItemData();
        auto& scenes = SceneManager::Get();
        scenes.Register("_03_Garage", BuildGarageAuctionScene);
        if (!scenes.LoadSceneNow("_03_Garage")) return;
        scenes.SetActiveScene("_03_Garage");
        engine.Step(1.0 / 60);
        StorageManagerGarage* manager = StorageManagerGarage::instance;
        GamePlayManager* visit = GamePlayManager::instance;
        garage = visit ? visit->CurrentGarageController() : nullptr;
        if (!manager || !garage) return;
        measure = visit->GetComponent<CalculateVisibilityController>();
        outline = visit->GetComponent<CameraOutlineController>();
        // Crates and small things, in front of each other and on top, until the unit holds 40.
        std::vector<const StorageObjectSO*> things;
        const char* ids[] = {"Storage_Crate", "Cardboard_Box", "Table_Lamp", "Plant", "Basketball", "Books",
                             "Candle", "Cactus", "Bunny", "Buddha"};
        for (size_t i = 0; things.size() < UnitSize * 2; ++i)
            if (const StorageObjectSO* item = data.FindItem(ids[i % std::size(ids)])) things.push_back(item);
        things = manager->OrderStorageObjects(things, OrderObjectsBy::XYVoxelCountStackable);
        RoutineHandle run = manager->StartRoutine(manager->GenerateNewStorageRoutine(garage, things, {}));
        engine.StepUntil([&] { return run.IsDone(); }, 20000);
        while (garage->StorageObjects.size() > UnitSize) {
            GameObject::Destroy(garage->StorageObjects.back()->gameObject());
            garage->StorageObjects.pop_back();
        }
        // The garage's grid takes about 30 of these; small parcels along the
        // front make up the 40, each partly in front of the pile.
        static const std::shared_ptr<Mesh> cube = Mesh::Box(Vector3::one());
        for (size_t i = garage->StorageObjects.size(); i < UnitSize; ++i) {
            GameObject* root = GameObject::Create("Parcel", garage->StorageParentMover->StorageParent->transform());
            const float x = -2.4f + 0.45f * static_cast<float>(i % 12);
            root->transform()->SetPosition(garage->transform()->position() + Vector3(x, 0.15f, 0.4f));
            GameObject* body = GameObject::Create("body", root->transform());
            body->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
            body->AddComponent<MeshFilter>(cube);
            const float shade = 0.3f + 0.05f * static_cast<float>(i % 10);
            body->AddComponent<MeshRenderer>()->SetSharedMaterial(
                std::make_shared<Material>("Parcel", Color(shade, 0.5f, 0.7f - shade * 0.5f, 1)));
            auto* item = root->AddComponent<StorageObject>();
            item->ObjectSetting = things.front();
            item->Initialize(0);
            garage->StorageObjects.emplace_back(item);
        }
        manager->CurrentStorage = std::make_shared<StorageUnit>(garage, 0);
        RoutineHandle open = garage->StartRoutine(garage->OpenGarage());
        engine.StepUntil([&] { return open.IsDone(); }, 600);
        ok = measure && outline && outline->OutlineCamera;
    }
    ~Unit() { SceneManager::Get().UnloadSceneNow("_03_Garage"); }
};

void Report(benchmark::State& state, const Unit& unit)
{
    state.counters["items"] = static_cast<double>(unit.garage->StorageObjects.size());
    state.counters["width"] = unit.outline->OutlineCamera->pixelWidth();
    state.counters["height"] = unit.outline->OutlineCamera->pixelHeight();
}

// One picture of the unit as the measure takes it (the items' own materials).
void BM_OutlineRender(benchmark::State& state)
{
    Unit unit;
    if (!unit.ok) {
        state.SkipWithError("the garage scene does not build");
        return;
    }
    Camera& camera = *unit.outline->OutlineCamera;
    const Rect whole(0, 0, static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
    unit.outline->GenerateVisibility = true;
    for (auto _ : state) benchmark::DoNotOptimize(CalculateVisibilityController::RTImage(camera, whole));
    unit.outline->GenerateVisibility = false;
    Report(state, unit);
}
BENCHMARK(BM_OutlineRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The outline mask of an ordinary frame (the materials switched around it).
void BM_OutlineMaskFrame(benchmark::State& state)
{
    Unit unit;
    if (!unit.ok) {
        state.SkipWithError("the garage scene does not build");
        return;
    }
    for (auto _ : state) unit.outline->OutlineCamera->Render();
    Report(state, unit);
}
BENCHMARK(BM_OutlineMaskFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WholeMeasure(benchmark::State& state)
{
    Unit unit;
    if (!unit.ok) {
        state.SkipWithError("the garage scene does not build");
        return;
    }
    unit.measure->visibilityMode = static_cast<CalculateVisibilityMode>(state.range(0));
    for (auto _ : state) {
        RoutineHandle run = unit.measure->StartRoutine(unit.measure->CalculateVisibility());
        while (run.IsRunning()) unit.engine.Step(1.0 / 60);
    }
    Report(state, unit);
}
BENCHMARK(BM_WholeMeasure)->Arg(0)->Arg(1)->ArgName("atOnce")->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
