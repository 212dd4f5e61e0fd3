// Reading saved streams: a whole save slot as the game loads it, and a hostile stream of one
// class with thousands of members, which must be refused at once (well under a tenth of a
// second for 100000 members), not after comparing every name with every other.
//
//   BM_ReadPlayerSlot          Base64 text of a player record to a checked graph
//   BM_RefuseWideClass/<n>     a class record of n Int32 members
//   BM_Base64Encode/<n>        n bytes of a saved stream to Base64 text

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Base64.h"
#include "engine/serial/NrbfReader.h"
#include "game/core/SaveLoadController.h"

namespace {

void Put32(std::vector<uint8_t>& b, int32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void PutName(std::vector<uint8_t>& b, const std::string& s)
{
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

std::vector<uint8_t> WideClass(int count)
{
    std::vector<uint8_t> b = {0};
    for (int32_t v : {1, -1, 1, 0}) Put32(b, v);
    b.push_back(12);
    Put32(b, 2);
    PutName(b, "Lib");
    b.push_back(5);
    Put32(b, 1);
    PutName(b, "W");
    Put32(b, count);
    for (int i = 0; i < count; ++i) {
        std::string name(1, 'm');  // appended piecewise: GCC 12 raises a false -Wrestrict on "m" + string
        name += std::to_string(i);
        PutName(b, name);
    }
    b.insert(b.end(), static_cast<size_t>(count), uint8_t{0});
    b.insert(b.end(), static_cast<size_t>(count), uint8_t{8});
    Put32(b, 2);
    for (int i = 0; i < count; ++i) Put32(b, 7);
    b.push_back(11);
    return b;
}

void BM_ReadPlayerSlot(benchmark::State& state)
{
    const std::string text = SaveLoadController::SaveToStringBinary(PlayerSavedData{});
    for (auto _ : state) {
        std::string error;
        auto record = SaveLoadController::LoadBinaryFromString<PlayerSavedData>(text, &error);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ReadPlayerSlot);

void BM_RefuseWideClass(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = WideClass(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto read = engine::nrbf::Read(bytes);
        if (read) state.SkipWithError("a class wider than the cap was accepted");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RefuseWideClass)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Base64Encode(benchmark::State& state)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131u + (i >> 7));
    for (auto _ : state) {
        std::string text = engine::Base64::Encode(bytes);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Base64Encode)->Arg(64)->Arg(16384);

} // namespace

BENCHMARK_MAIN();
