/*
 * Saved due times live in one array inside the live save record, and a stamp's entry is found by
 * its position in the inherited name list. Reads give MinValue for whatever cannot be found, so
 * missing and unset look alike to callers. Writes go through SetTimeBasedData, which changes
 * memory only; MakeNextEventTime adds the save. The rule-based methods compute a time from the
 * clock and end in that same write. Countdown labels are handed to the league or pawn shop service
 * according to the stamp type.
 */
#include "game/core/TimeStampManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/services/LeagueService.h"
#include "game/core/services/PawnShopService.h"

using engine::DateTime;

namespace {
bool IsPawnShopSlot(AllTimeStampTypes t)
{
    // A range test: it relies on the enumeration keeping the pawn shop slots together from
    // PawnShopSell1 to PawnShopBuy6. A value inserted between them would be routed to the pawn
    // shop too.
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(AllTimeStampTypes::PawnShopSell1) && v <= static_cast<int>(AllTimeStampTypes::PawnShopBuy6);
}
} // namespace

SaveLoadManager* TimeStampManager::Saves() const
{
    // The manager's own reference wins and the hub's is the fallback; null when neither is there.
    if (saveLoadMgr) return saveLoadMgr.get();
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->saveLoadMgr.get() : nullptr;
}

int TimeStampManager::IndexOf(AllTimeStampTypes type) const
{
    // The place in the list is the array index, not the enum value: if the list holds the types
    // valued 5 and 2, the type valued 2 gives 1. Reordering the list would therefore make old
    // entries answer to other names.
    auto it = std::find(AllTimeStampNames.begin(), AllTimeStampNames.end(), type);
    if (it != AllTimeStampNames.end()) return static_cast<int>(it - AllTimeStampNames.begin());
    // Before the save manager has listed the names, the order is the enumeration's.
    return AllTimeStampNames.empty() ? static_cast<int>(type) : -1;
}

DateTime TimeStampManager::GetTimeBasedData(AllTimeStampTypes timeStampType) const
{
    SaveLoadManager* saves = Saves();
    const int i = IndexOf(timeStampType);
    if (!saves || !saves->LastSavedData.timeStampData || i < 0) return DateTime::MinValue();
    const auto& stamps = saves->LastSavedData.timeStampData->TimeStampsArray;
    // An array shorter than the name list reads as unset instead of being indexed past its end.
    return static_cast<size_t>(i) < stamps.size() ? stamps[static_cast<size_t>(i)] : DateTime::MinValue();
}

std::shared_ptr<TimeStampData> TimeStampManager::SetTimeBasedData(AllTimeStampTypes timeStampType, DateTime timeValue)
{
    SaveLoadManager* saves = Saves();
    if (!saves) return nullptr;
    // A reference, so a record created below becomes the save's own record.
    std::shared_ptr<TimeStampData>& record = saves->LastSavedData.timeStampData;
    if (!record) record = InitializeEmpthyTimeStampData();
    const int i = IndexOf(timeStampType);
    // A type that is not listed leaves the record unchanged, but the caller still gets it.
    if (i < 0) return record;
    // Grows just far enough: with 3 entries and index 5 the array becomes 6 long, and entries 3
    // and 4 stay unset.
    if (record->TimeStampsArray.size() <= static_cast<size_t>(i))
        record->TimeStampsArray.resize(static_cast<size_t>(i) + 1, DateTime::MinValue());
    record->TimeStampsArray[static_cast<size_t>(i)] = timeValue;
    return record;
}

void TimeStampManager::MakeNextEventTime(DateTime nextEventTime, AllTimeStampTypes timestampType)
{
    std::shared_ptr<TimeStampData> record = SetTimeBasedData(timestampType, nextEventTime);
    if (SaveLoadManager* saves = Saves(); saves && record) saves->SetSpecificData(record, true);
}

void TimeStampManager::MakeNextEventTimeFromTimeBasedRepeatableSettings(const TimeBasedRepeatableSettings& timeBaseSettings,
                                                                        AllTimeStampTypes timestampType,
                                                                        engine::TimeSpan offset)
{
    const DateTime next = timeBaseSettings.CreateNextEventDateTime(engine::Clock::Now(), offset);
    MakeNextEventTime(next, timestampType);
}

void TimeStampManager::CreateNextTimeEvent(const TimeBasedRepeatableSettings& timeSettings,
                                           AllTimeStampTypes specificTimeStamp)
{
    MakeNextEventTimeFromTimeBasedRepeatableSettings(timeSettings, specificTimeStamp, engine::TimeSpan::Zero());
}

void TimeStampManager::LoadLastTimestamp(const TimeBasedRepeatableSettings& timeBasedSettings,
                                         AllTimeStampTypes timestampType, SaveLoadThis /*saveLoadThis*/)
{
    // A stamp that has already passed is not MinValue, so it is kept and an event that fell due
    // earlier stays due.
    if (GetTimeBasedData(timestampType) == DateTime::MinValue())
        MakeNextEventTimeFromTimeBasedRepeatableSettings(timeBasedSettings, timestampType, engine::TimeSpan::Zero());
}

bool TimeStampManager::RenewIfBeyondRule(const TimeBasedRepeatableSettings& rule, AllTimeStampTypes timestampType,
                                         engine::TimeSpan offset)
{
    const DateTime stamp = GetTimeBasedData(timestampType);
    if (stamp == DateTime::MinValue()) return false;
    // The rule's next time only moves on as the clock does: what it made earlier is never later.
    const DateTime latest = rule.CreateNextEventDateTime(engine::Clock::Now(), offset);
    // With a daily 06:00 rule and no offset, on Monday at 10:00 the latest allowed time is Tuesday
    // 06:00. A stamp for Tuesday 06:00 is kept; one for Thursday 06:00 is 48 h too late and is
    // replaced. The offset must be the one the stamp was made with, or a valid stamp could look
    // too late.
    if (stamp <= latest) return false;
    engine::Log::Warning(engine::Log::Str("Time stamp ", static_cast<int>(timestampType), " is ", (stamp - latest).TotalHours(),
                                          " h later than its rule allows (the clock went back?): made again from now"));
    MakeNextEventTime(latest, timestampType);
    return true;
}

void TimeStampManager::ConnectTimeShower(UI_Panel_RemainingTimeShower* shower, AllTimeStampTypes TimeStampType)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return;
    if (TimeStampType == AllTimeStampTypes::LeagueTimeStamp) {
        if (LeagueService* league = hub->League()) league->ConnectTimeShower(shower, AllTimeStampTypes::LeagueTimeStamp);
    } else if (IsPawnShopSlot(TimeStampType)) {
        if (PawnShopService* shop = hub->PawnShop()) shop->ConnectTimeShower(shower, TimeStampType);
    }
}

void TimeStampManager::DisconnectTimeShower(AllTimeStampTypes TimeStampType)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return;
    // The pawn shop keeps its countdown references.
    if (LeagueService* league = hub->League(); league && TimeStampType == AllTimeStampTypes::LeagueTimeStamp)
        league->DisconnectTimeShower(AllTimeStampTypes::LeagueTimeStamp);
}
