// Software renderer speed: the game's garage frame at its portrait size and
// the raw fill rate of large depth-tested triangles.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetLoader.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageManagerGarage.h"

using namespace engine;

namespace {

// Times two workloads that share one target size. The garage benchmark builds a scene, advances
// its routines by stepping the engine, and only then enters the timed loop, so the loop holds
// nothing but camera renders. The fill benchmarks use no engine or scene: they hand ready-made
// clip-space vertices straight to a rasterizer over their own colour and depth buffers, with thin
// wrappers choosing the shading case.
constexpr int Width = 540;
constexpr int Height = 960;

// The garage as the game builds it, its door open on a full unit of real
// items (furniture, boxes, a television, a bicycle, small things on top), each
// on its contact shadow, lit by the garage's light: one render of its camera.
void BM_GarageFrame(benchmark::State& state)
{
    Log::SetQuiet(true);
    Engine engine;
    AssetLoader::Reset();
    const StorageDesignData& data = GameItemData();
    auto& scenes = SceneManager::Get();
    scenes.Register("_03_Garage", BuildGarageAuctionScene);
    if (!scenes.LoadSceneNow("_03_Garage")) {
        state.SkipWithError("the garage scene does not build");
        return;
    }
    scenes.SetActiveScene("_03_Garage");
    engine.Step(1.0 / 60);
    StorageManagerGarage* manager = StorageManagerGarage::instance;
    GarageController* garage = manager ? manager->TestingGarage.get() : nullptr;
    if (!garage) {
        state.SkipWithError("no garage");
        return;
    }
    // Ids without an item are skipped, so the garage may be given fewer than the 15 listed here.
    std::vector<const StorageObjectSO*> things;
    for (const char* id : {"Wardrobe", "Couch", "Bicycle", "Storage_Crate", "Tv", "Chair", "Floorlamp", "Shipping_Crate",
                           "Cardboard_Box_1", "Cardboard_Box", "Table_Lamp", "Plant", "Basketball", "Books", "Trash_Bag"})
        if (const StorageObjectSO* item = data.FindItem(id)) things.push_back(item);
    things = manager->OrderStorageObjects(things, OrderObjectsBy::XYVoxelCountStackable);
    // The routine advances as the engine steps, so filling is stepped through before the door's
    // routine starts.
    RoutineHandle run = manager->StartRoutine(manager->GenerateNewStorageRoutine(garage, things, {}));
    engine.StepUntil([&] { return run.IsDone(); }, 5000);
    RoutineHandle open = garage->StartRoutine(garage->OpenGarage());
    engine.StepUntil([&] { return open.IsDone(); }, 600);

    Camera* cam = Camera::main();
    if (!cam) {
        state.SkipWithError("no camera");
        return;
    }
    // A target of fixed size keeps the pixel count independent of the screen.
    cam->SetTargetTexture(std::make_shared<RenderTexture>(Width, Height));
    for (auto _ : state) {
        // The engine is not stepped here, so each iteration draws the same still scene.
        cam->Render();
        benchmark::DoNotOptimize(cam->targetTexture()->image().data());
    }
    // Read before the unload, because garage is a plain pointer that does not keep the controller
    // alive.
    state.counters["items"] = static_cast<double>(garage->StorageObjects.size());
    scenes.UnloadSceneNow("_03_Garage");
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

enum class Fill { Flat, Textured, TexturedLit };

// Full-screen quads drawn back to front, so every pixel passes the depth test and is written.
// TexturedLit gives each corner its own colour over a patterned texture: every pixel then
// samples and shades its own texel.
void FillRate(benchmark::State& state, Fill fill)
{
    Image color(Width, Height);
    // The rasterizer gets a raw pointer into this vector, so it must not be resized while raster
    // is in use.
    std::vector<float> depth(static_cast<size_t>(Width) * Height, 1.0f);
    Rasterizer raster(color, depth.data());
    Image texture(64, 64, Color32(200, 180, 160, 255));
    // Indices stop at 63, so each channel peaks at 252 and fits a byte; x = 5, y = 3 gives (20,
    // 12, 24).
    if (fill == Fill::TexturedLit)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture.Set(x, y, Color32(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4),
                                          static_cast<uint8_t>((x ^ y) * 4), 255));
    constexpr int Layers = 8;
    std::vector<ClipVertex> quads;
    for (int l = 0; l < Layers; ++l) {
        // Depth falls from 0.9 at layer 0 to 0.2 at layer 7. In the opposite order the later
        // layers would be hidden and cost less.
        float z = 0.9f - 0.1f * static_cast<float>(l);
        // The texture spans 256 texels over 540 pixels and 512 over 960, about half a texel per
        // pixel each way.
        const float xs[4] = {-1, -1, 1, 1}, ys[4] = {-1, 1, 1, -1}, us[4] = {0, 0, 4, 4}, vs[4] = {0, 8, 8, 0};
        for (int i = 0; i < 4; ++i) {
            ClipVertex v;
            v.position = {xs[i], ys[i], z, 1};
            v.r = 0.1f * static_cast<float>(l);
            v.g = fill == Fill::TexturedLit ? 0.25f * static_cast<float>(i) : 0.5f;
            v.b = 0.8f;
            v.u = us[i];
            v.v = vs[i];
            quads.push_back(v);
        }
    }
    RasterState st;
    st.texture = fill == Fill::Flat ? nullptr : &texture;
    for (auto _ : state) {
        // Without this the 0.2 left by the last layer would reject layers 0 to 6 from the second
        // iteration on. Colour needs no clearing, as it is fully overwritten.
        raster.ClearDepth();
        for (int l = 0; l < Layers; ++l) {
            const ClipVertex* q = &quads[static_cast<size_t>(l) * 4];
            // Both triangles share the diagonal from corner 0 to corner 2 and together cover the
            // screen.
            raster.DrawTriangle(q[0], q[1], q[2], st);
            raster.DrawTriangle(q[0], q[2], q[3], st);
        }
        benchmark::DoNotOptimize(color.data());
    }
    // One iteration writes 8 x 540 x 960 = 4,147,200 pixels. Converting the iteration count first
    // keeps the whole product in double, clear of integer overflow.
    double pixels = static_cast<double>(state.iterations()) * Layers * Width * Height;
    state.counters["Mpixel/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
}

void BM_FillRate(benchmark::State& state) { FillRate(state, Fill::Flat); }
void BM_FillRateTextured(benchmark::State& state) { FillRate(state, Fill::Textured); }
void BM_FillRateTexturedLit(benchmark::State& state) { FillRate(state, Fill::TexturedLit); }
BENCHMARK(BM_FillRate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FillRateTextured)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FillRateTexturedLit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
