// Generating one unit: the candidate search, scoring, model loading and
// fitting of 40 things on a garage's grid, with the frames it takes stepped
// by hand and nothing rendered.
//
//   BM_GenerateUnit40         a 16 x 8 x 12 grid (1536 cells)
//   BM_GenerateGrid/<cells>   a cube of that many cells, to see the cost grow with the cells

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "tests/garage/GarageTestWorld.h"

namespace {

struct Bench {
    garagetest::World world;  // the manager, its generator and the cube model
    std::deque<StorageObjectSO> items;
    std::vector<const StorageObjectSO*> things;
    StorageManagerGarage* manager = nullptr;
    GarageController* garage = nullptr;

    explicit Bench(Vector3Int cells)
    {
        engine::Log::SetQuiet(true);
        world.engine.SetRendering(false);
        // Sizes and rules of a typical unit: large furniture first, then smaller things.
        const Vector3Int sizes[] = {{2, 3, 1}, {2, 2, 2}, {1, 2, 1}, {2, 1, 1}, {1, 1, 1}};
        const Stackable rules[] = {Stackable::FromFloor, Stackable::Anywhere, Stackable::No, Stackable::Anywhere,
                                   Stackable::Anywhere};
        for (int i = 0; i < 40; ++i) {
            StorageObjectSO& item = items.emplace_back();
            item.ObjectID = i + 1;
            item.price = 10 + i;
            item.voxels = sizes[i * 5 / 40];
            item.stackable = rules[i * 5 / 40];
            item.Settings = ObjectSettings::EndpointOrInsideBox;
            item.AssetRef = engine::AssetReference(garagetest::CubeModel);
            things.push_back(&item);
        }
        manager = world.manager;
        garage = garagetest::MakeGarage(cells);
    }
    ~Bench() { engine::Log::SetQuiet(false); }

    void GenerateOnce(benchmark::State& state)
    {
        engine::RoutineHandle run = manager->StartRoutine(manager->GenerateNewStorageRoutine(garage, things, {}));
        world.engine.StepUntil([&] { return run.IsDone(); }, 10000);
        state.PauseTiming();
        benchmark::DoNotOptimize(garage->StorageObjects.size());
        manager->myGenerator->ClearStorageParent(garage, false);
        world.engine.Step(1.0 / 60);  // the destroys
        state.ResumeTiming();
    }
};

void BM_GenerateUnit40(benchmark::State& state)
{
    Bench bench({16, 8, 12});
    for (auto _ : state) bench.GenerateOnce(state);
}
BENCHMARK(BM_GenerateUnit40)->Unit(benchmark::kMillisecond);

void BM_GenerateGrid(benchmark::State& state)
{
    const int edge = static_cast<int>(std::lround(std::cbrt(static_cast<double>(state.range(0)))));
    Bench bench({edge, edge, edge});
    for (auto _ : state) bench.GenerateOnce(state);
}
BENCHMARK(BM_GenerateGrid)->Arg(8 * 8 * 8)->Arg(16 * 16 * 16)->Arg(24 * 24 * 24)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
