#include "game/scenes/GameSetup.h"

#include <string>
#include <vector>

#include "engine/backend/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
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

void CollectActiveByName(engine::GameObject* go, const std::string& name, std::vector<engine::GameObject*>& out)
{
    if (!go->activeInHierarchy()) return;
    if (go->name == name) out.push_back(go);
    for (const auto& child : go->children()) CollectActiveByName(child.get(), name, out);
}

// Where the main camera shows the thing: the centre of its renderers' world box.
bool WorldCentreOnScreen(engine::GameObject* target, const engine::Camera& camera, engine::Vector2* screen)
{
    bool any = false;
    engine::Bounds box;
    for (engine::Renderer* r : target->GetComponentsInChildren<engine::Renderer>(false)) {
        if (!any) box = r->bounds();
        else box.Encapsulate(r->bounds());
        any = true;
    }
    if (!any) return false;
    const engine::Vector3 p = camera.WorldToScreenPoint(box.center);
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= engine::Screen::width() || p.y >= engine::Screen::height()) return false;
    *screen = engine::Vector2(p.x, p.y);
    return true;
}

// A thing of the 3D world (an item in a garage) is tapped where the player sees it: the
// first of that name whose centre shows with no UI over it and whose own collider is the
// first the tap meets.
bool TapWorldObject(const std::string& name)
{
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    std::vector<engine::GameObject*> named;
    for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
        for (const auto& root : scene->roots()) CollectActiveByName(root.get(), name, named);
    for (engine::GameObject* target : named) {
        engine::Vector2 screen;
        if (!WorldCentreOnScreen(target, *camera, &screen)) continue;
        if (engine::EventSystem::Get().IsPointerOverUi(screen)) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::RaycastFromScreen(*camera, screen, &hit) || !hit.collider) continue;
        if (!hit.collider->gameObject()->transform()->IsChildOf(target->transform())) continue;
        engine::Input::Push({engine::PointerPhase::Down, screen, false});
        engine::Input::Push({engine::PointerPhase::Up, screen, false});
        return true;
    }
    return false;
}

} // namespace

bool TapObjectByName(const std::string& name)
{
    engine::GameObject* target = FindInScenes(name);
    if (target && !dynamic_cast<engine::RectTransform*>(target->transform())) return TapWorldObject(name);
    if (target && !engine::EventSystem::Get().CanTap(target)) {
        // Of several controls of that name (the icons of a box), the first that takes the tap.
        std::vector<engine::GameObject*> named;
        for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
            for (const auto& root : scene->roots()) CollectActiveByName(root.get(), name, named);
        target = nullptr;
        for (engine::GameObject* candidate : named)
            if (engine::EventSystem::Get().CanTap(candidate)) {
                target = candidate;
                break;
            }
    }
    if (!target) return false;
    engine::GameObject* clicked = engine::EventSystem::Get().TapObject(target);
    return clicked && (clicked->transform()->IsChildOf(target->transform()) ||
                       target->transform()->IsChildOf(clicked->transform()));
}

void SetGameRunHooks(engine::AppOptions& options)
{
    options.tapObject = TapObjectByName;
    options.findObject = IsThere;
    options.lostProgress = [] { return PlayerPrefs::Store().HasUnsavedChanges(); };
    options.lockDataFolder = true;  // one program per store
}
