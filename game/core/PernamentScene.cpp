#include "game/core/PernamentScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/LeagueManager.h"
#include "game/core/DataController.h"
#include "game/core/DataManagerAbstract.h"
#include "game/core/DiamondsManager.h"
#include "game/core/EnergyManager.h"
#include "game/core/LevelUpManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/dumpster/CityDumpsterConnector.h"
#include "game/dumpster/DumpsterDivingManager.h"
#include "game/pawnshop/CityPawnShopConnector.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopPawnPeopleManager.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/TransitionManager.h"
#include "game/ui/UI_PanelSpawner.h"

PernamentScene* PernamentScene::instance = nullptr;

void PernamentScene::Awake()
{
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
    if (instance == this) StartInitialize();
}

void PernamentScene::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

std::vector<PernamentSceneAbstractComponent*> PernamentScene::StartedManagers() const
{
    return {saveLoadMgr.get(),
            adsManager.get(),
            panelSpawner.get(),
            TransitionMgr.get(),
            CityDumpsterConnector.get(),
            CityPawnShopConnector.get(),
            CityGarageConnector.get(),
            timeStampManager.get(),
            moneyManager.get(),
            energyManager.get(),
            diamondsManager.get(),
            leagueManager.get(),
            dumpsterDivingManager.get(),
            pawnShopmanager.get(),
            pawnShopPawnPeopleManager.get(),
            tutorialManager.get(),
            SoundManager.get(),
            MusicManager.get(),
            aguirableManager.get(),
            localizationManager.get(),
            ApprisalShowerManager.get(),
            XrayShowerManager.get(),
            KickoutShowerManager.get(),
            itemDistributMgr.get()};
}

void PernamentScene::AwakeInitialize() { RunPhase(true); }

void PernamentScene::StartInitialize() { RunPhase(false); }

void PernamentScene::RunPhase(bool first)
{
    // A manager that fails is logged and the others still get their phase, in order.
    for (PernamentSceneAbstractComponent* m : StartedManagers()) {
        if (!m) continue;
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
    if (managerType < 0 || managerType > 12) return;
    ConnectToManager(static_cast<DataManagersTypes>(managerType), datacontroller, Disconect);
}

void PernamentScene::ConnectToManager(DataManagersTypes managerType, DataController* datacontroller, bool Disconect)
{
    DataManagerAbstract* target = nullptr;
    switch (managerType) {
    case DataManagersTypes::moneyManager: target = moneyManager.get(); break;
    case DataManagersTypes::diamondsManager: target = diamondsManager.get(); break;
    case DataManagersTypes::energyManager: target = energyManager.get(); break;
    case DataManagersTypes::levelUpManager:
        if (levelUpManager) levelUpManager->ConnectController(datacontroller, Disconect);
        return;
    case DataManagersTypes::powerUpXrayManager:
    case DataManagersTypes::powerUpKickOfManager:
    case DataManagersTypes::powerUpApprisalManager:
        // The garage scene's power-up managers; absent outside the garage.
        target = DataManagerAbstract::SceneManagerOf(managerType);
        break;
    case DataManagersTypes::PlayerNameAndID: return;
    case DataManagersTypes::Inventory: target = pawnShopmanager.get(); break;
    case DataManagersTypes::PawnShopPeople: target = pawnShopPawnPeopleManager.get(); break;
    case DataManagersTypes::powerUpXrayShower: target = XrayShowerManager.get(); break;
    case DataManagersTypes::powerUpKickOfShower: target = KickoutShowerManager.get(); break;
    case DataManagersTypes::powerUpApprisalShower: target = ApprisalShowerManager.get(); break;
    }
    if (target) target->ConnectController(datacontroller, Disconect);
}
