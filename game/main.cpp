// The game's entry point: options from the command line, then the engine's
// app runner (window or headless) around the game's own set-up.

#include "engine/backend/AppRunner.h"
#include "engine/core/Engine.h"
#include "game/scenes/GameSetup.h"

namespace {

// Called once, before the first frame.
void SetUpGame(engine::Engine& engine, const engine::AppOptions& options)
{
    GameSetupOptions setup;
    setup.dataDir = options.dataDir;
    SetupGame(engine, setup);
}

// Hooks the game gives the runner: tap-object for scripts and the back key
// (Device::PressBack() when left unset).
void SetHooks(engine::AppOptions& options) { (void)options; }

} // namespace

int main(int argc, char** argv) { return engine::AppRunner::Main(argc, argv, SetUpGame, SetHooks); }
