// From nothing to the main menu's first interactive frame: the player's
// store opened, the scenes registered, the menu scene with the persistent
// hub built, both start-up phases of every manager run and the frame drawn.
// BM_ColdStart is the process's first start (design data read from disk);
// BM_WarmStart repeats it with the design data already cached, and
// BM_WarmStartSavedGame on a store holding a saved game. The whole program's
// start (exec to its first menu frame) is timed by whole_process.sh here.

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

// One start on the store in `folder`, from set-up to the second frame; the timing (when
// there is a state) pauses before the engine and its scenes go.
void StartOn(benchmark::State* state, const std::string& folder)
{
    engine::Engine engine;
    GameSetupOptions options;
    options.dataDir = folder;
    SetupGame(engine, options);
    // Frame 1 runs every Start (the hub's second phase); frame 2 is the first that takes input.
    engine.Step(1.0 / 60.0);
    engine.Step(1.0 / 60.0);
    benchmark::DoNotOptimize(PernamentScene::instance);
    if (state) {
        state->PauseTiming();
        if (!PernamentScene::instance) state->SkipWithError("the persistent hub did not start");
    }
    engine::SceneManager::Get().Clear();
}

// Each start gets an empty store of its own, removed afterwards.
void StartOnce(benchmark::State& state)
{
    {
        const test_support::TempDir dir("storage-bench-startup");
        state.ResumeTiming();
        StartOn(&state, dir.path().string());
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

// A returning player's start: the store holds the saved game a first start wrote.
void BM_WarmStartSavedGame(benchmark::State& state)
{
    engine::Log::SetQuiet(true);
    engine::Screen::SetSize(540, 960);
    const test_support::TempDir dir("storage-bench-startup-saved");
    StartOn(nullptr, dir.path().string());  // the first start writes the saved game
    for (auto _ : state) {
        StartOn(&state, dir.path().string());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WarmStartSavedGame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
