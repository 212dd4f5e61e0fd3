// The eight saved slots, populated, through the game's own save code:
//
//   BM_Save/SLOT      one record to its Base64 text
//   BM_Load/SLOT      one Base64 text to its record
//   BM_SaveAllSlots   every record to its Base64 text
//   BM_LoadAllSlots   every Base64 text to its record
//
// After the benchmarks the program runs tools/save-bench-mono (the class library's
// BinaryFormatter on the same records, under Mono) and prints how many times faster ours is,
// per slot and for all eight; without Mono it says so and prints our times only. The
// benchmarks are printed as --benchmark_format asks (the ratios then go to standard error).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

// BM_Save/SLOT and BM_Load/SLOT for each slot, in slot order.
void RegisterPerSlot()
{
    std::apply(
        [](const auto&... slot) {
            (benchmark::RegisterBenchmark((std::string("BM_Save/") + slot.key).c_str(),
                                          [&slot](benchmark::State& state) {
                                              if (!Slots().error.empty()) state.SkipWithError(Slots().error.c_str());
                                              for (auto _ : state)
                                                  benchmark::DoNotOptimize(SaveLoadController::SaveToStringBinary(slot.record));
                                          })
                 ->Unit(benchmark::kMicrosecond),
             ...);
            (benchmark::RegisterBenchmark((std::string("BM_Load/") + slot.key).c_str(),
                                          [&slot](benchmark::State& state) {
                                              if (!Slots().error.empty()) state.SkipWithError(Slots().error.c_str());
                                              for (auto _ : state) LoadOne(slot);
                                          })
                 ->Unit(benchmark::kMicrosecond),
             ...);
        },
        Slots().slots);
}

void BM_LoadAllSlots(benchmark::State& state)
{
    const AllSlots& all = Slots();
    if (!all.error.empty()) state.SkipWithError(all.error.c_str());
    for (auto _ : state) std::apply([](const auto&... slot) { (LoadOne(slot), ...); }, all.slots);
}
BENCHMARK(BM_LoadAllSlots)->Unit(benchmark::kMicrosecond);

// Keeps the microseconds per iteration of each benchmark (the median where repeated)
// while the reporter --benchmark_format chose prints them.
class KeepingReporter : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, double> micros;

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.function_name;
            if (!median && run.repetitions > 1 && micros.count(name)) continue;  // the median comes
            micros[name] = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

private:
    benchmark::BenchmarkReporter* shown_ = benchmark::CreateDefaultDisplayReporter();  // the library's own
};

// The formatter's times, from the Mono program's "save_us X", "load_us Y" (all eight) and
// "save_us.SLOT X", "load_us.SLOT Y" lines; empty without Mono.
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
    // Only the console format leaves room for the ratios on standard output.
    bool console = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0) console = std::strcmp(argv[i] + 19, "console") == 0;
    FILE* ratios = console ? stdout : stderr;
    RegisterPerSlot();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);

    const std::map<std::string, double> mono = MonoTimes();
    if (!mono.count("save_us") || !mono.count("load_us")) {
        std::fprintf(ratios, "BinaryFormatter: not timed (see the line above); no ratios\n");
        return 0;
    }
    std::vector<std::pair<std::string, std::string>> pairs = {{"BM_SaveAllSlots", "save_us"},
                                                              {"BM_LoadAllSlots", "load_us"}};
    std::apply(
        [&pairs](const auto&... slot) {
            (pairs.emplace_back(std::string("BM_Save/") + slot.key, std::string("save_us.") + slot.key), ...);
            (pairs.emplace_back(std::string("BM_Load/") + slot.key, std::string("load_us.") + slot.key), ...);
        },
        Slots().slots);
    for (const auto& [ours, theirs] : pairs) {
        const auto it = reporter.micros.find(ours);
        if (it == reporter.micros.end() || !mono.count(theirs)) continue;
        std::fprintf(ratios, "%-26s %9.2f us, BinaryFormatter (Mono) %9.1f us: %6.1f times faster\n", ours.c_str(),
                     it->second, mono.at(theirs), mono.at(theirs) / it->second);
    }
    return 0;
}
