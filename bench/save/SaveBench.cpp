// The eight saved slots, populated, through the game's own save code:
//
//   BM_SaveAllSlots   every record to its Base64 text
//   BM_LoadAllSlots   every Base64 text to its record
//
// After the benchmarks the program runs tools/save-bench-mono (the class library's
// BinaryFormatter on the same records, under Mono) and prints how many times faster ours is;
// without Mono it says so and prints our times only.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "game/core/SaveLoadController.h"

namespace {

const std::string kFixtures = std::string(STORAGE_SOURCE_DIR) + "/tests/engine/serial/fixtures/nrbf/";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

template <typename T>
struct Slot {
    explicit Slot(const char* k) : key(k) {}
    const char* key;
    std::string text;
    T record{};
};

// The records in slot order, each read from its populated stream.
struct AllSlots {
    std::tuple<Slot<TimeStampData>, Slot<CitySavedData>, Slot<PlayerSavedData>, Slot<CollectedObjectSavedData>,
               Slot<TutorialProgressData>, Slot<GlobalSettings>, Slot<LeagueData>, Slot<PawnShopData>>
        slots{Slot<TimeStampData>("TimeStampData"), Slot<CitySavedData>("CityData"), Slot<PlayerSavedData>("PlayerData"),
              Slot<CollectedObjectSavedData>("AllObjects"), Slot<TutorialProgressData>("TutorialProgress"),
              Slot<GlobalSettings>("globalSettings"), Slot<LeagueData>("leagueData"), Slot<PawnShopData>("pawnShopData")};
    std::string error;  // empty when every slot read and wrote back byte for byte

    AllSlots()
    {
        std::apply([this](auto&... slot) { (Prepare(slot), ...); }, slots);
    }

    template <typename T>
    void Prepare(Slot<T>& slot)
    {
        slot.text = ReadText(kFixtures + slot.key + ".populated.b64");
        std::string why;
        auto record = SaveLoadController::LoadBinaryFromString<T>(slot.text, &why);
        if (!record) {
            error += std::string(slot.key) + " does not load: " + why + "; ";
            return;
        }
        slot.record = std::move(*record);
        if (SaveLoadController::SaveToStringBinary(slot.record) != slot.text)
            error += std::string(slot.key) + " does not save back byte for byte; ";
    }
};

const AllSlots& Slots()
{
    static const AllSlots all;
    return all;
}

void BM_SaveAllSlots(benchmark::State& state)
{
    const AllSlots& all = Slots();
    if (!all.error.empty()) state.SkipWithError(all.error.c_str());
    for (auto _ : state) {
        std::apply([](const auto&... slot) { (benchmark::DoNotOptimize(SaveLoadController::SaveToStringBinary(slot.record)), ...); },
                   all.slots);
    }
}
BENCHMARK(BM_SaveAllSlots)->Unit(benchmark::kMicrosecond);

template <typename T>
void LoadOne(const Slot<T>& slot)
{
    std::string error;
    auto record = SaveLoadController::LoadBinaryFromString<T>(slot.text, &error);
    benchmark::DoNotOptimize(record);
}

void BM_LoadAllSlots(benchmark::State& state)
{
    const AllSlots& all = Slots();
    if (!all.error.empty()) state.SkipWithError(all.error.c_str());
    for (auto _ : state) std::apply([](const auto&... slot) { (LoadOne(slot), ...); }, all.slots);
}
BENCHMARK(BM_LoadAllSlots)->Unit(benchmark::kMicrosecond);

// Keeps the microseconds per iteration of each benchmark while printing as usual.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> micros;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            micros[run.benchmark_name()] =
                run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The formatter's times, from the Mono program's "save_us X" and "load_us Y" lines; empty without Mono.
std::map<std::string, double> MonoTimes()
{
    std::map<std::string, double> out;
    const std::string command = std::string(STORAGE_SOURCE_DIR) + "/tools/save-bench-mono/run.sh '" + kFixtures + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        std::istringstream in(line.data());
        std::string key;
        double value = 0;
        if (in >> key >> value) out[key] = value;
    }
    ::pclose(pipe);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    engine::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::map<std::string, double> mono = MonoTimes();
    if (!mono.count("save_us") || !mono.count("load_us")) {
        std::printf("BinaryFormatter: not timed (see the line above); no ratios\n");
        return 0;
    }
    const std::pair<const char*, const char*> pairs[] = {{"BM_SaveAllSlots", "save_us"}, {"BM_LoadAllSlots", "load_us"}};
    for (const auto& [ours, theirs] : pairs) {
        const auto it = reporter.micros.find(ours);
        if (it == reporter.micros.end()) continue;
        std::printf("%s: %.1f us, BinaryFormatter (Mono) %.1f us: %.1f times faster\n", ours, it->second,
                    mono.at(theirs), mono.at(theirs) / it->second);
    }
    return 0;
}
