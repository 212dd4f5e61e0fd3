// The game's entry point: options from the command line, then the engine's
// app runner (window or headless) around the game's own set-up and hooks.

#include "engine/backend/AppRunner.h"
#include "game/scenes/GameSetup.h"

int main(int argc, char** argv)
{
    return GameExitCode(engine::AppRunner::Main(argc, argv, SetUpGameForRun, SetGameRunHooks));
}
