#include "game/scenes/GameSetup.h"

#include <string>

#include "engine/backend/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "game/auction/AuctionDesignData.h"
#include "game/core/PlayerPrefs.h"
#include "game/storage/GaragePhrasesGroup.h"
#include "game/storage/StorageDesignData.h"
#include "game/scenes/GameScenes.h"

bool DesignDataIsValid()
{
    // Each set logs its own report when it is first read.
    const bool items = GameItemData().ok();
    const bool auction = GameAuctionData().ok();
    const bool bidding = GameBiddingData().errors().empty();
    return items && auction && bidding;
}

bool SetupGame(engine::Engine& /*engine*/, const GameSetupOptions& options)
{
    if (!DesignDataIsValid()) {
        engine::Log::Error(engine::Log::Str("The design data in ", engine::Resources::DataDir().string(),
                                            " is invalid (see above): the game does not start"));
        return false;
    }
    if (!options.dataDir.empty()) engine::PreferenceStore::SetDataDirOverride(options.dataDir);
    PlayerPrefs::Open(engine::PreferenceStore::DataDir().string());
    RegisterSceneBuilders();
    engine::SceneManager::Get().LoadSceneNow("_00_MainMenu");
    return true;
}

namespace {
bool g_refused = false;
}

void SetUpGameForRun(engine::Engine& engine, const engine::AppOptions& options)
{
    GameSetupOptions setup;
    setup.dataDir = options.dataDir;
    g_refused = !SetupGame(engine, setup);
    if (g_refused) engine::Device::RequestQuit();  // the run ends before its first frame
}

int GameExitCode(int runnerCode) { return g_refused ? RefusedToStart : runnerCode; }

namespace {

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

// A control is there for a script once it shows: active and not scaled to nothing (a
// panel over it does not hide it; a tap on it then fails). Anything else is there while
// it is active.
bool IsThere(const std::string& name)
{
    engine::GameObject* target = FindInScenes(name);
    if (!target) return false;
    if (!engine::EventSystem::FindHandlerUpwards(target, engine::PointerEventKind::Click)) return true;
    engine::Vector2 centre;
    return engine::EventSystem::CentreOnScreen(target, &centre);
}

// The tap must reach the named object (or the control it is part of): a tap that lands on
// whatever covers it is what a player would get, and a failed step.
bool TapObjectByName(const std::string& name)
{
    engine::GameObject* target = FindInScenes(name);
    if (!target || !engine::EventSystem::Get().CanTap(target)) return false;
    engine::GameObject* clicked = engine::EventSystem::Get().TapObject(target);
    return clicked && (clicked->transform()->IsChildOf(target->transform()) ||
                       target->transform()->IsChildOf(clicked->transform()));
}

} // namespace

void SetGameRunHooks(engine::AppOptions& options)
{
    options.tapObject = TapObjectByName;
    options.findObject = IsThere;
    options.lostProgress = [] { return PlayerPrefs::Store().HasUnsavedChanges(); };
    options.lockDataFolder = true;  // one program per store
}
