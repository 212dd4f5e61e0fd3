// From nothing to the main menu's first interactive frame: the player's
// store opened, the scenes registered, the menu scene with the persistent
// hub built, both start-up phases of every manager run and the frame drawn.
// BM_ColdStart is the process's first start (design data read from disk);
// BM_WarmStart repeats it with the design data already cached.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "game/core/PernamentScene.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/TempDir.h"

namespace {

// Each start gets an empty store of its own, removed afterwards.
void StartOnce(benchmark::State& state)
{
    {
        const test_support::TempDir dir("storage-bench-startup");
        state.ResumeTiming();
        engine::Engine engine;
        GameSetupOptions options;
        options.dataDir = dir.path().string();
        SetupGame(engine, options);
        // Frame 1 runs every Start (the hub's second phase); frame 2 is the first that takes input.
        engine.Step(1.0 / 60.0);
        engine.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(PernamentScene::instance);
        state.PauseTiming();
        if (!PernamentScene::instance) state.SkipWithError("the persistent hub did not start");
        engine::SceneManager::Get().Clear();
    }  // the engine goes, then the store's folder
    state.ResumeTiming();
}

void BM_ColdStart(benchmark::State& state)
{
    engine::Log::SetQuiet(true);
    engine::Screen::SetSize(540, 960);
    for (auto _ : state) {
        state.PauseTiming();
        StartOnce(state);
    }
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WarmStart(benchmark::State& state)
{
    engine::Log::SetQuiet(true);
    engine::Screen::SetSize(540, 960);
    for (auto _ : state) {
        state.PauseTiming();
        StartOnce(state);
    }
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
