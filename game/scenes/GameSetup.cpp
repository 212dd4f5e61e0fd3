#include "game/scenes/GameSetup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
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
#include "game/city/CityDesignData.h"
#include "game/city/FacilityPanelTemplate.h"
#include "game/core/PlayerPrefs.h"
#include "game/pawnshop/PawnShopDesignData.h"
#include "game/storage/GaragePhrasesGroup.h"
#include "game/storage/StorageDesignData.h"
#include "game/scenes/GameScenes.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageObject.h"

namespace {
// A price file the game cannot read would make what it prices free: the game does not start.
template <typename T>
bool PricesReadable(void (*load)(engine::DataRegistry&), const char* file, const char* entry)
{
    engine::DataRegistry data;
    load(data);
    if (!data.Finish()) {
        engine::Log::Error(data.ErrorReport());
        return false;
    }
    if (data.Find<T>(entry)) return true;
    engine::Log::Error(engine::Log::Str(file, ": no entry \"", entry, "\""));
    return false;
}
} // namespace

bool DesignDataIsValid()
{
    // Each set logs its own report when it is first read.
    const bool items = GameItemData().ok();
    const bool auction = GameAuctionData().ok();
    const bool bidding = GameBiddingData().errors().empty();
    const bool cities = GameCityData().ok();
    const bool facility =
        PricesReadable<FacilityPlayPrices>(&LoadFacilityPanelDesignData, "city/FacilityPanel.json", "FacilityPanel");
    const bool pawnShop = PricesReadable<PawnShopPrices>(&LoadPawnShopDesignData, "pawnshop/PawnShop.json", "PawnShop");
    return items && auction && bidding && cities && facility && pawnShop;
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

// Later siblings draw on top, so among objects of one name the last in hierarchy order
// wins: a panel opened over a screen wins over a same-named button below.
void CollectActiveByName(engine::GameObject* go, const std::string& name, std::vector<engine::GameObject*>& out)
{
    if (!go->activeInHierarchy()) return;
    if (go->name == name) out.push_back(go);
    for (const auto& child : go->children()) CollectActiveByName(child.get(), name, out);
}

} // namespace

// Every active object of that name, the one drawn on top (the last) first.
std::vector<engine::GameObject*> AllInScenes(const std::string& name)
{
    std::vector<engine::GameObject*> all;
    for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
        for (const auto& root : scene->roots()) CollectActiveByName(root.get(), name, all);
    std::reverse(all.begin(), all.end());
    return all;
}

// Where a tap reaches a scene object of the 3D world (an item in a garage): a point of one
// of its colliders on the main camera's screen, where the first thing a tap hits is that
// object and no UI lies over it. The centre comes first; when a neighbour, the bidding bar
// or the screen's edge hides it (a wide screen shows the garage lower and smaller), points
// spread over the collider's bounds are tried in turn.
bool WorldTapPoint(engine::GameObject* target, engine::Vector2* screen)
{
    if (dynamic_cast<engine::RectTransform*>(target->transform())) return false;
    // An item a tap would do nothing to (a neighbouring garage's, while a unit is collected).
    const StorageItemStageController* stages = StorageItemStageController::instance;
    if (const auto* item = target->GetComponentInChildren<StorageObject>(); item && stages && !stages->TakesTapOn(item))
        return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    static constexpr float Spread[] = {0.0f, 0.4f, -0.4f, 0.8f, -0.8f};
    for (engine::Collider* collider : target->GetComponentsInChildren<engine::Collider>(false)) {
        if (!collider->enabled()) continue;
        const engine::Bounds bounds = collider->bounds();
        for (float fy : Spread)
            for (float fx : Spread)
                for (float fz : Spread) {
                    const engine::Vector3 world(bounds.center.x + fx * bounds.extents.x,
                                                bounds.center.y + fy * bounds.extents.y,
                                                bounds.center.z + fz * bounds.extents.z);
                    const engine::Vector3 p = camera->WorldToScreenPoint(world);
                    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= camera->pixelWidth() ||
                        p.y >= camera->pixelHeight())
                        continue;
                    const engine::Vector2 at(p.x, p.y);
                    engine::RaycastHit hit;
                    if (!engine::Physics::RaycastFromScreen(*camera, at, &hit) || !hit.collider) continue;
                    if (!hit.collider->transform()->IsChildOf(target->transform())) continue;
                    if (engine::EventSystem::Get().IsPointerOverUi(at)) continue;
                    *screen = at;
                    return true;
                }
    }
    return false;
}

namespace {

// A control is there for a script once it shows: active and not scaled to nothing (a
// panel over it does not hide it; a tap on it then fails). Anything else is there while
// it is active.
bool IsThere(const std::string& name)
{
    for (engine::GameObject* target : AllInScenes(name)) {
        if (!engine::EventSystem::FindHandlerUpwards(target, engine::PointerEventKind::Click)) return true;
        engine::Vector2 centre;
        if (engine::EventSystem::CentreOnScreen(target, &centre)) return true;
    }
    return false;
}

// The tap must reach the named object (or the control it is part of): a tap that lands on
// whatever covers it is what a player would get, and a failed step.
bool TapUiObject(engine::GameObject* target)
{
    if (!engine::EventSystem::Get().CanTap(target)) return false;
    engine::GameObject* clicked = engine::EventSystem::Get().TapObject(target);
    // A tutorial's hole takes the tap and passes it on to the control it frames.
    if (clicked)
        for (const auto& c : clicked->components())
            if (auto* forwarder = dynamic_cast<engine::PointerForwarder*>(c.get()); forwarder && forwarder->forwardTarget())
                clicked = forwarder->forwardTarget();
    return clicked && (clicked->transform()->IsChildOf(target->transform()) ||
                       target->transform()->IsChildOf(clicked->transform()));
}

// The one on top first; when it cannot be reached, the next of that name that can (the
// icons of a popup once some are taken, the items of a garage behind one another).
} // namespace

bool TapObjectByName(const std::string& name)
{
    const std::vector<engine::GameObject*> all = AllInScenes(name);
    if (!all.empty() && TapUiObject(all.front())) return true;
    for (engine::GameObject* target : all) {
        engine::Vector2 at;
        if (WorldTapPoint(target, &at)) {
            engine::Input::Push({engine::PointerPhase::Down, at, false});
            engine::Input::Push({engine::PointerPhase::Up, at, false});
            return true;
        }
        if (target != all.front() && TapUiObject(target)) return true;
    }
    return false;
}

void SetGameRunHooks(engine::AppOptions& options)
{
    options.tapObject = TapObjectByName;
    options.findObject = IsThere;
    options.lostProgress = [] { return PlayerPrefs::Store().HasUnsavedChanges(); };
    options.lockDataFolder = true;  // one program per store
}
