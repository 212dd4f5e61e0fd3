// The game's entry point: options from the command line, then the engine's
// app runner (window or headless) around the game's own set-up.

#include <string>

#include "engine/backend/AppRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameSetup.h"

namespace {

// Exit code of a run the game refused to start (invalid design data).
constexpr int RefusedToStart = 4;
bool refused = false;

// Called once, before the first frame; a refusal ends the run before it.
void SetUpGame(engine::Engine& engine, const engine::AppOptions& options)
{
    GameSetupOptions setup;
    setup.dataDir = options.dataDir;
    if (!SetupGame(engine, setup)) {
        refused = true;
        engine::Device::RequestQuit();
    }
}

// The last active object of that name in hierarchy order: later siblings draw
// on top, so a panel opened over a screen wins over a same-named button below.
engine::GameObject* FindActiveByName(engine::GameObject* go, const std::string& name)
{
    if (!go->activeInHierarchy()) return nullptr;
    engine::GameObject* found = go->name == name ? go : nullptr;
    for (const auto& child : go->children())
        if (engine::GameObject* hit = FindActiveByName(child.get(), name)) found = hit;
    return found;
}

engine::GameObject* FindInScenes(const std::string& name)
{
    engine::GameObject* target = nullptr;
    for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
        for (const auto& root : scene->roots())
            if (engine::GameObject* hit = FindActiveByName(root.get(), name)) target = hit;
    return target;
}

bool TapObjectByName(const std::string& name)
{
    engine::GameObject* target = FindInScenes(name);
    if (!target) {
        engine::Log::Warning("tap-object: no active object named " + name);
        return false;
    }
    return engine::EventSystem::Get().TapObject(target) != nullptr;
}

// Hooks the game gives the runner: tap-object and wait-object for scripts, the lock on the
// data folder; the back key stays Device::PressBack().
void SetHooks(engine::AppOptions& options)
{
    options.tapObject = TapObjectByName;
    options.findObject = [](const std::string& name) { return FindInScenes(name) != nullptr; };
    options.lockDataFolder = true;  // one program per store
}

} // namespace

int main(int argc, char** argv)
{
    const int code = engine::AppRunner::Main(argc, argv, SetUpGame, SetHooks);
    return refused ? RefusedToStart : code;
}
