#pragma once
// The command line of the game. Parsed options plus the hooks the game sets
// before the run starts.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;       // --headless: no window, fixed 1/60 s frames
    int frames = -1;             // --frames N: stop after N frames (-1: no limit)
    int width = 540;             // --window WxH (portrait by default)
    int height = 960;
    std::string scriptPath;      // --script FILE: scripted input (see InputScript.h)
    std::string screenshotDir;   // --screenshot-dir DIR: where PNG frames go
    int screenshotEvery = 0;     // --screenshot-every N: a PNG every N frames (0: never)
    std::string dataDir;         // --data-dir DIR: the player's store, for the game
    std::optional<int> seed;     // --seed N: the shared random sequence starts from N (repeatable runs)
    bool fixedStep = false;      // --fixed-step: a window run also takes 1/60 s frames, as fast as it can
    bool checkLayout = false;    // --check-layout: every screenshot also checks that its texts read well
    bool help = false;           // --help
    int killAfterWrite = 0;      // --kill-after-write N: the process kills itself once the store's Nth write is durable (kill tests)
    std::string keepWrites;      // --keep-writes DIR: a copy of the store after each of its writes (kill tests)

    // Hooks set by the game, not by the command line.
    // Resolves a script's "tap-object NAME"; false when no such object can be tapped.
    std::function<bool(const std::string& name)> tapObject;
    // Resolves a script's "wait-object S NAME": true when the object is there.
    std::function<bool(const std::string& name)> findObject;
    // The back key (Escape, a script's "back"); Device::PressBack() when unset.
    std::function<void()> onBack;
    // Hold the data folder (--data-dir, else the default) for the whole run, so that a
    // second program on the same folder is refused before it touches the store.
    bool lockDataFolder = false;
    // Asked once the run has ended: true when the player's progress could not be stored
    // (the run then fails with exit code 3; the game has told why already).
    std::function<bool()> lostProgress;

    // Null with *error set for an unknown option or a malformed value.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string* error);
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static std::string Usage();
};

} // namespace engine
