// Frames of a running auction, headless and with nothing rendered: the
// countdown, the opponents' tries and bids, the bubbles and the buttons.
//
//   BM_AuctionFrame   one 50 ms frame of an auction of a very valuable unit,
//                     where the three opponents keep outbidding each other

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "tests/auction/AuctionWorld.h"

namespace {

void BM_AuctionFrame(benchmark::State& state)
{
    auctiontest::World w({1.0f, 1.0f, 1.0f});
    w.OneUnit(100000000);
    engine::RoutineHandle run;
    for (auto _ : state) {
        if (!run.IsRunning()) {
            state.PauseTiming();
            run = w.auction->StartRoutine(w.auction->WholeBiddingRoutine());
            state.ResumeTiming();
        }
        w.hub.engine.Step(0.05);
    }
}
BENCHMARK(BM_AuctionFrame);

} // namespace

BENCHMARK_MAIN();
