#pragma once
// The persistent hub: kept across scene changes, holds every long-lived
// manager, starts them in two phases in a fixed order and routes counter
// displays to their managers.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/DataManagersTypes.h"

class ParticleToTarget;
class UI_PanelSpawner;
class TutorialManager;
class ItemManager;
class ItemsDistributionManager;
class PawnShopManager;
class DumpsterDivingManager;
class AdsManager;
class SaveLoadManager;
class SoundManager;
class MusicManager;
class LeagueManager;
class LocalizationManager;
class ShowRareAndSpecialItemsManager;
class AquirableManager;
class TimeStampManager;
class MoneyManager;
class DiamondsManager;
class EnergyManager;
class LevelUpManager;
class PowerUpShowerApprisal;
class PowerUpShowerXray;
class PowerUpShowerKickout;
class PlayerSettingsManager;
class PawnShopPawnPeopleManager;
class QuitGameController;
class TransitionManager;
class CityGarageConnector;
class CityDumpsterConnector;
class CityPawnShopConnector;
class PernamentSceneAbstractComponent;
class DataController;
class AquirableService;
class PawnShopService;
class LeagueService;
class TutorialService;

class PernamentScene : public engine::Component {
public:
    static PernamentScene* instance;

    engine::Template ParticleToTargetPrefab;  // the reward burst (ParticleToTarget)
    engine::Ref<UI_PanelSpawner> panelSpawner;
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<ItemManager> itemManager;
    engine::Ref<ItemsDistributionManager> itemDistributMgr;
    engine::Ref<PawnShopManager> pawnShopmanager;
    engine::Ref<DumpsterDivingManager> dumpsterDivingManager;
    engine::Ref<AdsManager> adsManager;
    engine::Ref<SaveLoadManager> saveLoadMgr;
    engine::Ref<::SoundManager> SoundManager;
    engine::Ref<::MusicManager> MusicManager;
    engine::Ref<LeagueManager> leagueManager;
    engine::Ref<LocalizationManager> localizationManager;
    engine::Ref<ShowRareAndSpecialItemsManager> RareSpecialManager;
    engine::Ref<AquirableManager> aguirableManager;
    engine::Ref<TimeStampManager> timeStampManager;
    engine::Ref<MoneyManager> moneyManager;
    engine::Ref<DiamondsManager> diamondsManager;
    engine::Ref<EnergyManager> energyManager;
    engine::Ref<LevelUpManager> levelUpManager;
    engine::Ref<PowerUpShowerApprisal> ApprisalShowerManager;
    engine::Ref<PowerUpShowerXray> XrayShowerManager;
    engine::Ref<PowerUpShowerKickout> KickoutShowerManager;
    engine::Ref<PlayerSettingsManager> settingsManager;
    engine::Ref<PawnShopPawnPeopleManager> pawnShopPawnPeopleManager;
    engine::Ref<QuitGameController> quitGameController;
    engine::Ref<TransitionManager> TransitionMgr;
    engine::Ref<::CityGarageConnector> CityGarageConnector;
    engine::Ref<::CityDumpsterConnector> CityDumpsterConnector;
    engine::Ref<::CityPawnShopConnector> CityPawnShopConnector;

    void ConnectToManager(DataManagersTypes managerType, DataController* datacontroller, bool Disconect);
    void ConnectToManager(int managerType, DataController* datacontroller, bool Disconect);

    // The services the higher layers' managers offer the lower ones (core/services/); null
    // while the manager is absent.
    AquirableService* Aquirables() const;
    PawnShopService* PawnShop() const;
    LeagueService* League() const;
    TutorialService* Tutorials() const;

    // The 24 started managers in start-up order (absent ones as null).
    std::vector<PernamentSceneAbstractComponent*> StartedManagers() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The save manager holds its disk writes through the start-up phases and the first frame:
    // a first start stores all its records, and whatever the managers change while starting,
    // at once, right after that frame is drawn.
    bool writesHeld_ = false;
    void AwakeInitialize();
    void StartInitialize();
    void RunPhase(bool first);
    void ReleaseWrites();
    static engine::Routine ReleaseWritesAfterFrame(engine::Ref<PernamentScene> self);

};
