// Frame cost of many animations running at once: the engine's frame loop with
// 2000 value animations (endless ping-pongs, so the count stays constant).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/AnimateTransformExtensions.h"

namespace {

struct Host : engine::Component {};

void BM_Animations2000(benchmark::State& state)
{
    engine::Log::SetQuiet(true);
    engine::Engine e;
    engine::GameObject* root = engine::GameObject::Create("Root");
    Host* host = root->AddComponent<Host>();
    std::vector<float> values(1000, 0.0f);
    // Half move transforms with eased vectors, half drive plain floats.
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Item", root->transform());
        auto anim = AnimateTransformExtensions::AnimateLocalPosition(go->transform(), 0.5f + 0.001f * i,
                                                                     {1.0f * i, 2, 3});
        anim->Ease(Ease::InOut, With::Sine).Looping(LoopType::PingPong, 0);
        host->StartRoutine(anim->Run());
    }
    for (int i = 0; i < 1000; ++i) {
        float* slot = &values[static_cast<size_t>(i)];
        AnimateFlouts anim([slot](float v) { *slot = v; }, 0, 100, 0.75f);
        anim.Ease(Ease::Out, With::Bounce).Looping(LoopType::Repeat, 0).AddEveryFrameAction([](float) {});
        host->StartRoutine(anim.Run());
    }
    e.Step(1.0 / 60.0);
    for (auto _ : state) {
        e.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["routines"] = static_cast<double>(e.RunningRoutineCount());
}

BENCHMARK(BM_Animations2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
