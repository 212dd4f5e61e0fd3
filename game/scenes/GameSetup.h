#pragma once
// Everything the game needs before its first frame: valid design data, the
// player's store, the scenes, and the first scene with the persistent hub.

#include <string>

namespace engine {
class Engine;
}

struct GameSetupOptions {
    std::string dataDir;  // empty: the player's data folder
};

// False, with the faults logged, when the design data the game cannot play
// without is invalid: then nothing is read from or written to the store.
bool SetupGame(engine::Engine& engine, const GameSetupOptions& options);
// The design data the game cannot play without (items, cities, the auction
// and its phrases): true when valid; every fault is logged with file and field.
bool DesignDataIsValid();
