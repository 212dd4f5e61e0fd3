/*
 * Keeps a single hub alive across scene loads and brings the managers it refers to into service.
 * Awake claims the static instance and runs the first phase, and Start runs the second, both over
 * the same ordered list. Disk writes are held before the first phase and let go after the frame
 * that follows the second, or earlier if the hub is destroyed. Later calls use the hub as a
 * switchboard: they cast a stored reference to the interface they need and get null when the
 * manager is absent or does not implement it.
 */
#include "game/core/PernamentScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/DataManagerAbstract.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/services/AquirableService.h"
#include "game/core/services/DisplayConnectable.h"
#include "game/core/services/LeagueService.h"
#include "game/core/services/PawnShopService.h"
#include "game/core/services/TutorialService.h"
#include "game/core/SaveLoadManager.h"

// The hub knows most of its managers only by name: the higher layers define them and the hub
// builder sets the fields. What the hub itself calls is their start-up and counter bases.
namespace {
// The cast is made at run time because the manager's class is only declared here. A manager that
// does not derive from the phase interface comes back null and is passed over by RunPhase, without
// a log entry.
template <typename M>
PernamentSceneAbstractComponent* Started(const engine::Ref<M>& manager)
{
    return dynamic_cast<PernamentSceneAbstractComponent*>(manager.object());
}

template <typename M>
DataManagerAbstract* Counter(const engine::Ref<M>& manager)
{
    return dynamic_cast<DataManagerAbstract*>(manager.object());
}

template <typename Service, typename M>
Service* ServiceOf(const engine::Ref<M>& manager)
{
    return dynamic_cast<Service*>(manager.object());
}
} // namespace

PernamentScene* PernamentScene::instance = nullptr;

void PernamentScene::Awake()
{
    // The instance is set before the first phase runs, so a manager that looks the hub up while
    // starting already finds this one.
    if (!instance) {
        engine::SceneManager::Get().DontDestroyOnLoad(gameObject());
        instance = this;
        AwakeInitialize();
    } else if (instance != this) {
        // A second hub takes no part: it goes with every manager under it.
        engine::GameObject::Destroy(gameObject());
    }
}

void PernamentScene::Start()
{
    // A duplicate hub whose Start still comes before its destruction must not start its own
    // managers.
    if (instance == this) StartInitialize();
}

void PernamentScene::OnDestroy()
{
    // Covers a hub that goes away before its first frame ends, when the waiting routine can no
    // longer release the writes. A duplicate never held any and is not the instance, so both lines
    // leave the surviving hub alone.
    ReleaseWrites();
    if (instance == this) instance = nullptr;
}

AquirableService* PernamentScene::Aquirables() const { return ServiceOf<AquirableService>(aguirableManager); }
PawnShopService* PernamentScene::PawnShop() const { return ServiceOf<PawnShopService>(pawnShopmanager); }
LeagueService* PernamentScene::League() const { return ServiceOf<LeagueService>(leagueManager); }
TutorialService* PernamentScene::Tutorials() const { return ServiceOf<TutorialService>(tutorialManager); }

std::vector<PernamentSceneAbstractComponent*> PernamentScene::StartedManagers() const
{
    // The position here is the start-up order in both phases, with the save manager first.
    // itemManager, RareSpecialManager, levelUpManager, settingsManager and quitGameController are
    // not listed, so the hub gives them no phase.
    return {Started(saveLoadMgr),
            Started(adsManager),
            Started(panelSpawner),
            Started(TransitionMgr),
            Started(CityDumpsterConnector),
            Started(CityPawnShopConnector),
            Started(CityGarageConnector),
            Started(timeStampManager),
            Started(moneyManager),
            Started(energyManager),
            Started(diamondsManager),
            Started(leagueManager),
            Started(dumpsterDivingManager),
            Started(pawnShopmanager),
            Started(pawnShopPawnPeopleManager),
            Started(tutorialManager),
            Started(SoundManager),
            Started(MusicManager),
            Started(aguirableManager),
            Started(localizationManager),
            Started(ApprisalShowerManager),
            Started(XrayShowerManager),
            Started(KickoutShowerManager),
            Started(itemDistributMgr)};
}

void PernamentScene::AwakeInitialize()
{
    // The flag pairs one hold with one release. The hold has to come before RunPhase, or records
    // stored by the first managers would go to disk one by one.
    if (saveLoadMgr && !writesHeld_) {
        saveLoadMgr->HoldWrites();
        writesHeld_ = true;
    }
    RunPhase(true);
}

void PernamentScene::StartInitialize()
{
    RunPhase(false);
    // The first frame is drawn before the held writes (a first start's records) go to disk.
    StartRoutine(ReleaseWritesAfterFrame(engine::Ref<PernamentScene>(this)));
}

engine::Routine PernamentScene::ReleaseWritesAfterFrame(engine::Ref<PernamentScene> self)
{
    // The hub may be destroyed during this wait, so the routine is static and carries a checked
    // reference instead of this.
    co_await engine::EndOfFrame();
    if (self) self->ReleaseWrites();
}

void PernamentScene::ReleaseWrites()
{
    if (!writesHeld_) return;
    // Cleared before the call, so the release from OnDestroy does nothing after the normal one.
    writesHeld_ = false;
    if (saveLoadMgr) saveLoadMgr->ReleaseWrites();
}

void PernamentScene::RunPhase(bool first)
{
    // A manager that fails is logged and the others still get their phase, in order.
    for (PernamentSceneAbstractComponent* m : StartedManagers()) {
        if (!m) continue;
        // One try block per manager keeps a failure from ending the loop. Only exceptions derived
        // from std::exception are caught; another type would stop the phase for the managers after
        // it.
        try {
            if (first)
                m->AwakeInitialize();
            else
                m->StartInitialize();
        } catch (const std::exception& ex) {
            engine::Log::Error(engine::Log::Str(first ? "AwakeInitialize" : "StartInitialize", " of '",
                                                m->gameObject() ? m->gameObject()->name : "?", "' failed: ",
                                                ex.what()));
        }
    }
}

void PernamentScene::ConnectToManager(int managerType, DataController* datacontroller, bool Disconect)
{
    // Numbers outside 0 to 12, such as -1 or 13, are dropped without a message. A new enumerator
    // above 12 needs this bound raised to be reachable by number.
    if (managerType < 0 || managerType > 12) return;
    ConnectToManager(static_cast<DataManagersTypes>(managerType), datacontroller, Disconect);
}

void PernamentScene::ConnectToManager(DataManagersTypes managerType, DataController* datacontroller, bool Disconect)
{
    DataManagerAbstract* target = nullptr;
    switch (managerType) {
    case DataManagersTypes::moneyManager: target = Counter(moneyManager); break;
    case DataManagersTypes::diamondsManager: target = Counter(diamondsManager); break;
    case DataManagersTypes::energyManager: target = Counter(energyManager); break;
    case DataManagersTypes::levelUpManager:
        // This manager is reached through DisplayConnectable and not DataManagerAbstract, so it
        // cannot share the call at the end and returns here.
        if (auto* levels = ServiceOf<DisplayConnectable>(levelUpManager)) levels->ConnectController(datacontroller, Disconect);
        return;
    case DataManagersTypes::powerUpXrayManager:
    case DataManagersTypes::powerUpKickOfManager:
    case DataManagersTypes::powerUpApprisalManager:
        // The garage scene's power-up managers; absent outside the garage.
        target = DataManagerAbstract::SceneManagerOf(managerType);
        break;
    case DataManagersTypes::PlayerNameAndID: return;
    case DataManagersTypes::Inventory: target = Counter(pawnShopmanager); break;
    case DataManagersTypes::PawnShopPeople: target = Counter(pawnShopPawnPeopleManager); break;
    case DataManagersTypes::powerUpXrayShower: target = Counter(XrayShowerManager); break;
    case DataManagersTypes::powerUpKickOfShower: target = Counter(KickoutShowerManager); break;
    case DataManagersTypes::powerUpApprisalShower: target = Counter(ApprisalShowerManager); break;
    }
    // An absent manager leaves the target null and the request is dropped; it is not kept for a
    // manager that appears later.
    if (target) target->ConnectController(datacontroller, Disconect);
}
