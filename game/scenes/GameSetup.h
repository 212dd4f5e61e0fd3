#pragma once
// Everything the game needs before its first frame: valid design data, the
// player's store, the scenes, and the first scene with the persistent hub.

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
struct Vector2;
struct AppOptions;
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

// The program's set-up for the app runner: SetupGame with the options' data folder; a
// refusal ends the run before its first frame.
void SetUpGameForRun(engine::Engine& engine, const engine::AppOptions& options);
// Exit code of a run the game refused to start (invalid design data).
inline constexpr int RefusedToStart = 4;
// The runner's exit code, or RefusedToStart when SetUpGameForRun refused.
int GameExitCode(int runnerCode);
// The hooks the game gives the runner: a script's tap-object and wait-object find the
// named object in the loaded scenes, a run that could not store the player's progress
// fails, and the run holds its data folder. The back key stays Device::PressBack().
void SetGameRunHooks(engine::AppOptions& options);
// A script's tap-object: a control is tapped at its centre and the tap must reach it; a
// thing of the 3D world (named like the garage's StorageObjectParent) is tapped where the
// main camera shows it, when nothing covers it there.
bool TapObjectByName(const std::string& name);
// Every active object of that name in the loaded scenes, the one drawn on top first.
std::vector<engine::GameObject*> AllInScenes(const std::string& name);
// Where a tap on the screen reaches that scene object of the 3D world first (no UI over it,
// no other thing in front); false when no point of its colliders does.
bool WorldTapPoint(engine::GameObject* target, engine::Vector2* screen);
