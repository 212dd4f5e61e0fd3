#include "game/rewards/AquirableManager.h"

#include "engine/core/GameObject.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"

AquirableManager* AquirableManager::instance = nullptr;

void AquirableManager::AwakeInitialize()
{
    if (!instance) {
        instance = this;
        return;
    }
    if (instance != this) engine::GameObject::Destroy(gameObject());
}

void AquirableManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void AquirableManager::GettingReward(GameAquirableTypes what, int HowMuch)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return;
    DataManagerAbstract* counter = nullptr;
    switch (what) {
    case GameAquirableTypes::Money: counter = hub->moneyManager.get(); break;
    case GameAquirableTypes::Gems: counter = hub->diamondsManager.get(); break;
    case GameAquirableTypes::Energy: counter = hub->energyManager.get(); break;
    case GameAquirableTypes::PowerupApprisal: counter = hub->ApprisalShowerManager.get(); break;
    case GameAquirableTypes::PowerupXray: counter = hub->XrayShowerManager.get(); break;
    case GameAquirableTypes::PowerupKickout: counter = hub->KickoutShowerManager.get(); break;
    default: return;
    }
    if (counter) counter->AddValue(HowMuch, true, false, 0);
}
