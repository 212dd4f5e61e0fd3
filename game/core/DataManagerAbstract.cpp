/*
 * Maps each counter type to its field in the live player record and does the reading, adding and
 * saving there. AddValue is the full path: StoreValue changes and saves the number, ShowText tells
 * the displays, then button availability is worked out again. Scene managers are kept in a
 * separate list and found by type.
 */
#include "game/core/DataManagerAbstract.h"

#include <algorithm>
#include <vector>

#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/services/AquirableService.h"

namespace {
// Returns a pointer into the live record, or null when there is no record or the type has no field
// here. A power-up's Manager and Shower types share one field.
int* StoredField(PlayerSavedData* p, DataManagersTypes t)
{
    if (!p) return nullptr;
    switch (t) {
    case DataManagersTypes::moneyManager: return &p->MoneyCount;
    case DataManagersTypes::diamondsManager: return &p->DimondsCount;
    case DataManagersTypes::energyManager: return &p->EnergyCount;
    case DataManagersTypes::powerUpXrayManager:
    case DataManagersTypes::powerUpXrayShower: return &p->PowerupXrayCount;
    case DataManagersTypes::powerUpKickOfManager:
    case DataManagersTypes::powerUpKickOfShower: return &p->PowerupKickofCount;
    case DataManagersTypes::powerUpApprisalManager:
    case DataManagersTypes::powerUpApprisalShower: return &p->PowerupApprisalCount;
    default: return nullptr;
    }
}

// Counters saturate instead of wrapping past the 32-bit range.
int SaturatingAdd(int a, int b)
{
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, INT32_MIN, INT32_MAX));
}
std::vector<engine::Ref<DataManagerAbstract>>& SceneManagers()
{
    static std::vector<engine::Ref<DataManagerAbstract>> managers;
    return managers;
}
} // namespace

void DataManagerAbstract::RegisterSceneManager(DataManagerAbstract* manager)
{
    if (!manager) return;
    // Removing it first keeps a manager from being listed twice, and also drops entries whose
    // manager is gone.
    UnregisterSceneManager(manager);
    SceneManagers().emplace_back(manager);
}

void DataManagerAbstract::UnregisterSceneManager(DataManagerAbstract* manager)
{
    std::erase_if(SceneManagers(), [manager](const engine::Ref<DataManagerAbstract>& m) { return !m || m.get() == manager; });
}

// The first one registered wins if two share a type; null if there is none.
DataManagerAbstract* DataManagerAbstract::SceneManagerOf(DataManagersTypes type)
{
    for (const engine::Ref<DataManagerAbstract>& m : SceneManagers())
        if (m && m->ManagerType() == type) return m.get();
    return nullptr;
}

int DataManagerAbstract::GetStoredIntData(DataManagersTypes t)
{
    if (int* f = StoredField(SaveLoadManager::LivePlayerData(), t)) return *f;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->saveLoadMgr) {
        auto& data = hub->saveLoadMgr->LastSavedData;
        // The inventory count has no field of its own; it is counted from the pawn-shop record.
        if (t == DataManagersTypes::Inventory && data.pawnShopData) return data.pawnShopData->GetInventoryItemsCount();
    }
    return 0;
}

// Adds Value to the stored number rather than replacing it, and returns the new total, or 0 when
// the type has no field.
int DataManagerAbstract::SetStoredIntData(DataManagersTypes t, int Value)
{
    int* f = StoredField(SaveLoadManager::LivePlayerData(), t);
    if (!f) return 0;
    *f = SaturatingAdd(*f, Value);
    return *f;
}

int DataManagerAbstract::StoreValue(int AddedValue, bool CanBeMoreThanMax)
{
    int old = GetStoredIntData(ManagerType());
    if (!CanBeMoreThanMax) {
        // The bounded add is cut to what fits: with 95 stored and a maximum of 100, adding 10
        // becomes 5; with 3 stored, adding -5 becomes -3. A negative MaxValue counts as 0, because
        // clamp needs its upper bound no lower than its lower one.
        long long target = std::clamp<long long>(static_cast<long long>(old) + AddedValue, 0, std::max(MaxValue, 0));
        AddedValue = static_cast<int>(target - old);
    }
    SetStoredIntData(ManagerType(), AddedValue);
    if (PernamentScene* hub = PernamentScene::instance; hub && hub->saveLoadMgr)
        hub->saveLoadMgr->SaveSpecific(SaveLoadThis::PlayerData, false);
    return old;
}

void DataManagerAbstract::AddValue(int Value, bool CanbeMoreThanMaxvalue, bool JustInitializing, int WaitBefore)
{
    int old = StoreValue(Value, CanbeMoreThanMaxvalue);
    // Read back instead of computed as old + Value, since the add may have been cut short.
    int now = GetStoredIntData(ManagerType());
    ShowText(old, now, MaxValue, JustInitializing, WaitBefore);
    if (PernamentScene* hub = PernamentScene::instance)
        if (AquirableService* aquirables = hub->Aquirables()) aquirables->RecalculateCurrentButtonAvailablility();
}

// Takes a signed change, so a cost is passed as a negative number: with 50 stored, -60 gives -10
// and the answer is false. The sum is 64-bit so it can't overflow.
bool DataManagerAbstract::DoIHaveEnough(int howMuchINeed) const
{
    return static_cast<long long>(GetStoredIntData(ManagerType())) + howMuchINeed >= 0;
}

void DataManagerAbstract::ShowTextNoParams()
{
    int n = GetStoredIntData(ManagerType());
    ShowText(n, n, MaxValue, true, 0);
}
