/*
 * Carries out one run of the game and turns its outcome into an exit code. Main parses the
 * options, lets the game add its hooks, sets up the store's write switches and calls Run. Run
 * loads the script and takes the folder lock first, as either may end it early, then opens the
 * window and builds the engine. Each pass of its loop takes input, lets the script act, steps the
 * engine once, lets the script look at the result, and then writes and shows the frame.
 */
#include "engine/backend/AppRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/InputScript.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/serial/PlatformRandom.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Longest frame the game sees in a window run: a stall does not become a jump.
constexpr double MaxWindowDelta = 0.1;
constexpr double WindowFrameSeconds = 1.0 / 60.0;
} // namespace

int AppRunner::Run(const AppOptions& options, const Setup& setup)
{
    std::optional<InputScript> script;
    if (!options.scriptPath.empty()) {
        std::vector<std::string> errors;
        script = InputScript::Load(options.scriptPath, &errors);
        if (!script) {
            for (const auto& e : errors) Log::Error("script: " + e);
            return 2;
        }
    }

    // Declared out here so that it is held until Run returns. Locals go in reverse order, so the
    // engine and the window are gone before it.
    std::optional<DataFolderLock> folderLock;
    if (options.lockDataFolder) {
        const std::filesystem::path dir =
            options.dataDir.empty() ? PreferenceStore::DefaultDataDir() : std::filesystem::path(options.dataDir);
        std::string why;
        folderLock = DataFolderLock::Acquire(dir, &why);
        if (!folderLock) {
            Log::Error(why);
            return DataFolderInUse;
        }
    }

    Screen::SetSize(options.width, options.height);
    Device::SetScreenSize(options.width, options.height);

    SdlBackend window;
    bool headless = options.headless;
    if (!headless) {
        std::string error;
        if (!window.Open(options.width, options.height, "Storage", &error)) {
            Log::Warning("sdl: no display (" + error + "), running headless");
            // From here on the run counts as headless in every way: without --frames or a script
            // it also stops after DefaultHeadlessFrames.
            headless = true;
        } else {
            window.OpenAudio();
        }
    }

    HeadlessBackend files(options.screenshotDir);
    auto back = [&options] {
        if (options.onBack)
            options.onBack();
        else
            Device::PressBack();
    };

    // Before setup, so that random numbers drawn while the game is being set up are repeatable
    // too.
    if (options.seed) PlatformRandom::SetSeed(*options.seed);
    // A fixed-step window run sees the same frames as a headless one.
    const bool realTime = !headless && !options.fixedStep;

    Engine engine;
    FrameRenderer renderer(engine);
    if (setup) setup(engine, options);

    std::unique_ptr<ScriptPlayer> player;
    if (script) {
        ScriptPlayer::Hooks hooks;
        hooks.tapObject = options.tapObject;
        hooks.findObject = options.findObject;
        hooks.back = back;
        hooks.typeText = [](const std::string& text) { return EventSystem::Get().TypeText(text); };
        // Called by the player when a step wants a picture. A layout problem fails the step even
        // though the image was written, and each problem is logged, not just the first. headless
        // is copied after the fallback above has settled it.
        hooks.screenshot = [&files, &window, headless, check = options.checkLayout](const std::string& name) {
            if (!headless) window.Present(Screen::frame());  // every screenshot is a frame the window showed
            bool ok = files.WriteScreenshot(Screen::frame(), name);
            if (check)
                for (const LayoutProblem& p : CheckLayout(Screen::width(), Screen::height())) {
                    Log::Error("layout of " + name + ": " + p.message);
                    ok = false;
                }
            return ok;
        };
        player = std::make_unique<ScriptPlayer>(std::move(*script), std::move(hooks));
    }

    // A fixed-step script run draws only the frames a step may look at, and in a window the
    // ones it shows: most of a long run is waiting, and drawing is nearly all of its time.
    const bool skipUnseen = !realTime && player && options.screenshotEvery <= 0;
    int failures = 0;
    int failuresShown = 0;
    int64_t frame = 0;
    auto last = std::chrono::steady_clock::now();
    auto lastPresent = last;
    for (;;) {
        // Tested before the step, so --frames 0 runs no frame at all but still sends the quit
        // below.
        if (options.frames >= 0 && frame >= options.frames) break;
        if (!headless && !window.PumpEvents(&engine, back)) break;
        if (player) {
            player->BeforeFrame();
            if (player->quitRequested()) break;
        }
        if (Device::QuitRequested()) break;

        double delta = HeadlessBackend::FrameSeconds;
        if (realTime) {
            auto now = std::chrono::steady_clock::now();
            // A stall of 0.5 s reaches the game as 0.1 s; the other 0.4 s are dropped, not caught
            // up later, because last moves to now.
            delta = std::min(MaxWindowDelta, std::chrono::duration<double>(now - last).count());
            // Keeps the step above zero when two clock readings are equal.
            if (delta <= 0) delta = WindowFrameSeconds;
            last = now;
        }
        // A fixed-step run goes faster than a screen can follow: it shows about 60 frames a
        // second of real time, not every frame it steps.
        const bool presentDue = !headless && (realTime || std::chrono::steady_clock::now() - lastPresent >=
                                                              std::chrono::duration<double>(WindowFrameSeconds));
        // Has to be settled before Step, which is where the frame would be drawn.
        if (skipUnseen) engine.SetRendering(presentDue || player->MayLookAtFrame(delta));
        engine.Step(delta);
        ++frame;
        if (player) player->AfterFrame(delta);
        // A step that failed (an object that never came) is most often a routine stuck on a wait.
        if (player && player->failures() > failuresShown) {
            // Remembers the count, so one failure lists the routines once and not again on every
            // later frame.
            failuresShown = player->failures();
            const std::vector<std::string> routines = engine.DescribeRoutines();
            Log::Error(routines.empty() ? "no routine was running when the step failed"
                                        : "routines running when the step failed:");
            for (const std::string& line : routines) Log::Error("  " + line);
        }
        // frame has already been counted up, so N = 10 writes frames 10, 20 and so on. skipUnseen
        // is off whenever this is in use, so the picture is a fresh one.
        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0)
            if (!files.WriteNumberedFrame(Screen::frame(), frame)) ++failures;

        if (!headless) {
            if (presentDue) {
                window.Present(Screen::frame());
                lastPresent = std::chrono::steady_clock::now();
            }
            window.FeedAudio();
            // Vsync may be missing (software renderer): keep to about 60 frames a second.
            auto spent = std::chrono::steady_clock::now() - last;
            auto budget = std::chrono::duration<double>(WindowFrameSeconds);
            // last is the start of this frame, so the step and the present are part of spent:
            // after 6 ms of work it sleeps about 10.7 ms. A fixed-step run does not wait.
            if (realTime && spent < budget) std::this_thread::sleep_for(budget - spent);
        } else if (options.frames < 0) {
            // Only without --frames: when a limit is given, a finished script does not end the run
            // early. A window run does not come here, so it stays open after its script.
            if (player ? player->finished() : frame >= DefaultHeadlessFrames) break;
        }
    }
    if (player) failures += player->failures();
    // Sent before lostProgress is asked, so a save that fails while quitting still counts. Lost
    // progress also outranks failed steps in the exit code.
    engine.SendApplicationQuit();
    if (options.lostProgress && options.lostProgress()) return ExitLostProgress;
    return failures > 0 ? 1 : 0;
}

int AppRunner::Main(int argc, const char* const* argv, const Setup& setup,
                    const std::function<void(AppOptions&)>& hooks)
{
    std::string error;
    auto options = AppOptions::Parse(argc, argv, &error);
    if (!options) {
        // The usage goes to stderr after an error but to stdout when asked for, so help can be
        // piped.
        std::fprintf(stderr, "%s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (hooks) hooks(*options);
    // Set before Run, so that writes made during setup are already counted and copied.
    PreferenceStore::KillAfterWrite(options->killAfterWrite);
    if (!options->keepWrites.empty()) PreferenceStore::KeepWritesIn(options->keepWrites);
    const int code = Run(*options, setup);
    // Printed whatever code Run returned, including an early 2.
    if (!options->keepWrites.empty()) std::printf("store writes: %d\n", PreferenceStore::ProcessWrites());
    return code;
}

} // namespace engine
