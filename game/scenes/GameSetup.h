#pragma once
// Everything the game needs before its first frame: the player's store, the
// scenes, and the first scene with the persistent hub.

#include <string>

namespace engine {
class Engine;
}

struct GameSetupOptions {
    std::string dataDir;  // empty: the player's data folder
};

void SetupGame(engine::Engine& engine, const GameSetupOptions& options);
