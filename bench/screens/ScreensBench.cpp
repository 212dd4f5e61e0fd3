// One frame of each screen a player meets, drawn at 540 x 960 as the game builds
// it: the game runs headless on a fresh store of its own, driven by a script
// (the main road of the script tests, then the league and the pawn shop), and
// each benchmark takes the run on to its screen (the script's screenshot of
// it) and draws that frame again and again, 3D and UI, the world held still.
// All screens run in one program, in the order a player reaches them, so
// their figures can be compared side by side.
//
//   BM_Screen/NAME    one whole frame's drawing of screen NAME; where the system lets a
//                     program count its own instructions, "instructions" per frame too (a
//                     figure that a busy machine does not blur)
//
// A screen the run does not reach is reported as an error of its benchmark. With
// SCREENS_BENCH_FRAMES=DIR each screen's frame is also written as DIR/NAME.png, to
// see what was drawn.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/AppOptions.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/serial/Base64.h"
#include "engine/serial/PlatformRandom.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadController.h"
#include "game/core/records/PawnShopData.h"
#include "game/counters/LevelUpManager.h"
#include "game/scenes/GameSetup.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
constexpr double FrameSeconds = 1.0 / 60.0;

// A store at City_03 whose first league has ended with a score of 9000 (as the league's
// script test writes it): the value fields of two saved records overwritten in place.
void EndFirstLeague(const fs::path& folder)
{
    engine::PreferenceStore store = engine::PreferenceStore::Open(folder);
    static constexpr char Pattern[] = "\x07value__\x00\x08";
    auto patch = [&](const std::string& slot, int occurrence, const std::vector<std::vector<uint8_t>>& values) {
        auto bytes = engine::Base64::Decode(store.GetString(slot));
        if (!bytes) return false;
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        size_t at = std::string_view::npos;
        for (int i = 0; i < occurrence; ++i) {
            at = text.find(std::string_view(Pattern, sizeof Pattern - 1), at + 1);
            if (at == std::string_view::npos) return false;
        }
        at += sizeof Pattern - 1 + 4;
        for (const auto& v : values) {
            if (at + v.size() > bytes->size()) return false;
            std::memcpy(bytes->data() + at, v.data(), v.size());
            at += v.size();
        }
        return store.SetString(slot, engine::Base64::Encode(*bytes));
    };
    auto int32 = [](int v) {
        std::vector<uint8_t> b(4);
        for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    if (!patch("CityData", 1, {int32(2)}) || !patch("leagueData", 2, {int32(3), int32(9000), {0}}))
        engine::Log::Error("screens bench: the league's store could not be written");
}

// The pawn shop open with an old statue and a rocking horse in its inventory.
void OpenPawnShop(const fs::path& folder)
{
    PawnShopData shop(PawnShopState::EnabledSell, PawnShopButtonState::ENABLEDALERT, PawnShopData::FirstRunSlotTypes(),
                      {}, {11, 56});
    shop.pawnShopEnabled = true;
    engine::PreferenceStore::Open(folder).SetString("pawnShopData", SaveLoadController::SaveToStringBinary(shop));
}

// A script, what is written into the new player's store before it, and the seed.
struct Road {
    std::string script;
    std::function<void(const fs::path&)> prepare;
    int seed = 10;
    bool firstLevelShort = false;  // the first level completed by one visit, for the level-up
};

// One headless run of the game, stepped as the app runner steps a fixed-step script run:
// only the frames a step may look at are drawn.
class ScriptedRun {
public:
    explicit ScriptedRun(const Road& road) : folder_("storage-bench-screens")
    {
        const fs::path store = folder_.path() / "store";
        {
            // A new player's first start leaves the store the road starts from.
            engine::Engine first;
            GameSetupOptions options;
            options.dataDir = store.string();
            SetupGame(first, options);
            first.Step(FrameSeconds);
            first.Step(FrameSeconds);
            engine::SceneManager::Get().Clear();
        }
        if (road.prepare) road.prepare(store);

        std::vector<std::string> errors;
        auto script = engine::InputScript::Load(std::string(STORAGE_SOURCE_DIR) + "/" + road.script, &errors);
        if (!script) {
            for (const auto& e : errors) engine::Log::Error(e);
            return;
        }
        engine::PlatformRandom::SetSeed(road.seed);
        engine_ = std::make_unique<engine::Engine>();
        renderer_ = std::make_unique<engine::FrameRenderer>(*engine_);
        GameSetupOptions options;
        options.dataDir = store.string();
        if (!SetupGame(*engine_, options)) return;
        if (road.firstLevelShort && PernamentScene::instance && PernamentScene::instance->levelUpManager)
            PernamentScene::instance->levelUpManager->FirstLevelCompletionPoints = 100;

        engine::AppOptions hooks;
        SetGameRunHooks(hooks);
        engine::ScriptPlayer::Hooks playerHooks;
        playerHooks.tapObject = hooks.tapObject;
        playerHooks.findObject = hooks.findObject;
        playerHooks.back = [] { engine::Device::PressBack(); };
        playerHooks.typeText = [](const std::string& text) { return engine::EventSystem::Get().TypeText(text); };
        playerHooks.screenshot = [this](const std::string& name) {
            shot_ = name;
            return true;
        };
        player_ = std::make_unique<engine::ScriptPlayer>(std::move(*script), std::move(playerHooks));
    }

    ~ScriptedRun()
    {
        renderer_.reset();
        if (engine_) engine::SceneManager::Get().Clear();
    }

    // Steps on until the script takes its screenshot `name`; false when it ends first.
    bool AdvanceTo(const std::string& name)
    {
        if (!player_) return false;
        for (;;) {
            if (shot_ == name) return true;
            if (player_->finished() || player_->quitRequested() || engine::Device::QuitRequested()) return false;
            player_->BeforeFrame();
            if (shot_ == name) return true;  // the last frame drawn shows the screen
            engine_->SetRendering(player_->MayLookAtFrame(FrameSeconds));
            engine_->Step(FrameSeconds);
            player_->AfterFrame(FrameSeconds);
        }
    }

private:
    test_support::TempDir folder_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::FrameRenderer> renderer_;
    std::unique_ptr<engine::ScriptPlayer> player_;
    std::string shot_;
};

struct BenchedScreen {
    const Road* road;
    std::string shot;  // the script's screenshot of it
    std::string name;
};

// The instructions this thread runs in user space; -1 where they cannot be counted.
class InstructionCounter {
public:
    InstructionCounter()
    {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~InstructionCounter()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int64_t Read() const
    {
        int64_t value = -1;
        if (fd_ < 0 || ::read(fd_, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return -1;
        return value;
    }

private:
    int fd_ = -1;
};

std::unique_ptr<ScriptedRun> g_run;
const Road* g_runRoad = nullptr;

void DrawScreen(benchmark::State& state, const BenchedScreen& screen)
{
    if (g_runRoad != screen.road) {
        g_run.reset();
        g_run = std::make_unique<ScriptedRun>(*screen.road);
        g_runRoad = screen.road;
    }
    if (!g_run->AdvanceTo(screen.shot)) {
        state.SkipWithError(("the run did not reach " + screen.shot).c_str());
        return;
    }
    static const InstructionCounter counter;
    const int64_t before = counter.Read();
    for (auto _ : state) {
        engine::FrameRenderer::RenderFrame();
        benchmark::ClobberMemory();
    }
    const int64_t after = counter.Read();
    if (before >= 0 && after >= before && state.iterations() > 0)
        state.counters["instructions"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
    if (const char* dir = std::getenv("SCREENS_BENCH_FRAMES"))
        engine::HeadlessBackend(dir).WriteScreenshot(engine::Screen::frame(), screen.name);
}

} // namespace

int main(int argc, char** argv)
{
    engine::Log::SetQuiet(true);
    engine::Screen::SetSize(540, 960);
    engine::Device::SetScreenSize(540, 960);
    static const Road mainRoad{"tests/scripts/main_road.txt", nullptr, 10, true};
    static const Road league{"tests/scripts/league.txt", EndFirstLeague, 4, false};
    static const Road pawnShop{"bench/screens/pawn_shop.txt", OpenPawnShop, 10, false};
    static const std::vector<BenchedScreen> screens = {
        {&mainRoad, "menu", "menu"},
        {&mainRoad, "city", "city"},
        {&mainRoad, "garage", "garage"},
        {&mainRoad, "bidding", "bidding"},
        {&mainRoad, "unit_value", "unit_value"},
        {&mainRoad, "spin_offer", "spin_offer"},
        {&mainRoad, "spin_won", "spin_won"},
        {&mainRoad, "result", "result"},
        {&mainRoad, "levelup", "result_levelup"},
        {&mainRoad, "findings", "findings"},
        {&mainRoad, "facility", "city_facility_panel"},
        {&league, "city_league", "city_league"},
        {&league, "league_results", "league_results"},
        {&league, "league_standings", "league_standings"},
        {&pawnShop, "sell", "pawn_shop_sell"},
        {&pawnShop, "pawn", "pawn_shop_pawn"},
    };
    for (const BenchedScreen& s : screens)
        benchmark::RegisterBenchmark(("BM_Screen/" + s.name).c_str(), [&s](benchmark::State& st) { DrawScreen(st, s); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_run.reset();
    return 0;
}
