#include "game/city/LeagueManager.h"

#include <algorithm>
#include <limits>

#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"

namespace {
SaveLoadManager* Saves()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->saveLoadMgr.get() : nullptr;
}
} // namespace

LeagueData* LeagueManager::GetStoredleagueData() const
{
    SaveLoadManager* saves = Saves();
    return saves ? saves->LastSavedData.leagueData.get() : nullptr;
}

void LeagueManager::IncreaseLeagueProgress(int ProgressIncrement)
{
    LastIncrement = ProgressIncrement;
    LeagueData* data = GetStoredleagueData();
    if (!data) return;
    const long long sum = static_cast<long long>(data->LeagueProgress) + ProgressIncrement;
    data->LeagueProgress = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max()));
    Saves()->SaveSpecific(SaveLoadThis::leagueData);
}

void LeagueManager::ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes /*timeStamType*/)
{
    LeagueTimeShower = timeShower;
    RefreshTimeShower();
}

void LeagueManager::DisconnectTimeShower(AllTimeStampTypes /*timeStamType*/) { LeagueTimeShower = nullptr; }

void LeagueManager::RefreshTimeShower()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!LeagueTimeShower || !hub || !hub->timeStampManager) return;
    LeagueTimeShower->ShowTimeLeftTo(hub->timeStampManager->GetTimeBasedData(AllTimeStampTypes::LeagueTimeStamp));
}
