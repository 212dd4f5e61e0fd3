// The city map scene from its builder on the game's hub, at 540 x 960.
//
//   BM_CityMapFrame   one whole frame (update, routines, layout) and its drawing of
//                     the map resting at City_01, the current level selected

#include <benchmark/benchmark.h>

#include "engine/render/FrameRenderer.h"
#include "tests/city/CityWorld.h"

namespace {

void BM_CityMapFrame(benchmark::State& state)
{
    CityWorld w({MapCityIndex::City_01, {StorageLevelSO::LevelId::Level_03, 0, false}, false});
    w.world.Run(1.0);  // settled, glyphs cached as in a running game
    for (auto _ : state) {
        w.world.engine.Step(1.0 / 60);
        engine::FrameRenderer::RenderFrame();  // the drawing of the whole screen
    }
}
BENCHMARK(BM_CityMapFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
