#pragma once
// Runs the game: sets the screen up, calls the game's set-up, then steps the
// frame loop headless (fixed 1/60 s frames, PNG frames on request) or in an
// SDL window (real time), playing the --script steps. Without a display the
// window run falls back to headless and says so.
//
// Exit codes: 0 after --frames N, a script's "quit", the end of a headless
// script, a closed window or a quit request; 1 when a script step failed
// (an unknown tap-object, an unwritable screenshot); 2 for bad options or a
// malformed or unreadable script, before anything runs; 3 when the run should hold its
// data folder and another program already does; 5 when the game could not
// store the player's progress (its lostProgress hook). A headless run with neither
// --frames nor --script stops after DefaultHeadlessFrames.

#include <functional>

#include "engine/backend/AppOptions.h"

namespace engine {

class Engine;

class AppRunner {
public:
    using Setup = std::function<void(Engine& engine, const AppOptions& options)>;
    static constexpr int DefaultHeadlessFrames = 60;
    static constexpr int DataFolderInUse = 3;
    static constexpr int ExitLostProgress = 5;

    static int Run(const AppOptions& options, const Setup& setup);
    // Parses argv first (usage and exit code 2 on errors, 0 for --help).
    static int Main(int argc, const char* const* argv, const Setup& setup,
                    const std::function<void(AppOptions&)>& hooks = nullptr);
};

} // namespace engine
