/*
 * Regenerates energy from one saved due time. Start-up credits the whole periods that have passed
 * since it, then a once-a-second routine takes over: at the maximum it hides the timers, below it
 * it shows the time left or, once the due time has passed, grants units and starts a new period.
 * NewTimeStampAlreadySetted ties spending to this: the first add that leaves energy below the
 * maximum starts a period, and later ones leave it running until energy is full again.
 */
#include "game/counters/EnergyManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "game/counters/DataControllerList.h"
#include "game/core/PernamentScene.h"
#include "game/core/TimeStampManager.h"
#include "game/counters/EnergyController.h"

using engine::DateTime;
using engine::TimeSpan;

void EnergyManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(*this, ControllerList, dataController, Disconect);
}

void EnergyManager::ShowText(int OldValue, int /*NewValue*/, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(*this, ControllerList, OldValue, MaxValue_, JustInitializing, waitbefore);
}

TimeStampManager* EnergyManager::Stamps() const
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->timeStampManager.get() : nullptr;
}

// Despite the name LastEnergyTimestamp, the entry is used as the next moment a unit falls due, so
// callers subtract the current time from it to get the time left.
DateTime EnergyManager::DueTime() const
{
    TimeStampManager* stamps = Stamps();
    return stamps ? stamps->GetTimeBasedData(AllTimeStampTypes::LastEnergyTimestamp) : DateTime::MinValue();
}

bool EnergyManager::HasPeriod() const { return timeBasedSettings.EventRawTimespan() > TimeSpan::Zero(); }

void EnergyManager::MakeNextDueTimeFromNow()
{
    if (TimeStampManager* stamps = Stamps())
        stamps->MakeNextEventTimeFromTimeBasedRepeatableSettings(timeBasedSettings, AllTimeStampTypes::LastEnergyTimestamp,
                                                                 TimeSpan::Zero());
}

void EnergyManager::ResetDueTimeIfClockWentBack()
{
    const DateTime due = DueTime();
    if (due == DateTime::MinValue()) return;
    if (due - engine::Clock::Now() > timeBasedSettings.EventRawTimespan()) MakeNextDueTimeFromNow();
}

void EnergyManager::StartInitializeDerived()
{
    // The every-second routine must not start without a period: the due time would pass again by
    // each tick, and every tick would grant a unit.
    if (!HasPeriod()) {
        engine::Log::Error("EnergyManager: the regeneration rule has no period; energy does not regenerate");
        return;
    }
    if (TimeStampManager* stamps = Stamps())
        stamps->LoadLastTimestamp(timeBasedSettings, AllTimeStampTypes::LastEnergyTimestamp, SaveLoadThis::TimeStampData);
    ResetDueTimeIfClockWentBack();
    // Counted before AddValue, which may move the due time ahead and so wipe out the elapsed time
    // this relies on.
    const int n = GetMinedEnergyFromLastTomeSpan();
    if (GetStoredIntData(ManagerType()) < MaxValue) AddValue(n, false, false, 0);
    if (n >= 1) MakeNextDueTimeFromNow();
    StartRoutine(EverySecond(engine::Ref<EnergyManager>(this)));
}

void EnergyManager::AddValue(int HowMuch, bool CanbeMoreThanMaxvalue, bool JustInitializing, int WaitBefore)
{
    DataManagerAbstract::AddValue(HowMuch, CanbeMoreThanMaxvalue, JustInitializing, WaitBefore);
    // The base add has stored the result by now. With a maximum of 30, going from 30 to 29 starts
    // a period, while 29 to 28 keeps the countdown already running.
    if (GetStoredIntData(ManagerType()) < MaxValue && !NewTimeStampAlreadySetted) {
        NewTimeStampAlreadySetted = true;
        MakeNextDueTimeFromNow();
    }
}

// Rounds down: with a period of 10 minutes, 35 minutes past the due time give 3 and 5 minutes give
// 0. UpdateEverySecond therefore raises the result to at least 1 once the due time has passed.
int EnergyManager::GetMinedEnergyFromLastTomeSpan() const
{
    // The whole period of the rule is the unit, so the closed time counts as the running game would.
    const int64_t unit = timeBasedSettings.EventRawTimespan().Ticks();
    const DateTime due = DueTime();
    if (unit <= 0 || due == DateTime::MinValue()) return 0;
    const DateTime now = engine::Clock::Now().AddMinutes(addMinutes);
    const int64_t elapsed = (now - due).Ticks();
    if (elapsed <= 0) return 0;
    const int64_t n = elapsed / unit;
    return n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
}

void EnergyManager::SetTimersActive(bool active)
{
    for (const auto& c : ControllerList) {
        auto* display = dynamic_cast<EnergyController*>(c.get());
        // Comparing first avoids switching the object again on each tick when nothing has changed.
        if (display && display->TimerParent && display->TimerParent->activeSelf() != active)
            display->TimerParent->SetActive(active);
    }
}

void EnergyManager::UpdateEverySecond()
{
    std::erase_if(ControllerList, [](const engine::Ref<DataController>& c) { return !c; });
    if (GetStoredIntData(ManagerType()) >= MaxValue) {
        NewTimeStampAlreadySetted = false;
        SetTimersActive(false);
        return;
    }
    ResetDueTimeIfClockWentBack();
    const TimeSpan remaining = DueTime() - engine::Clock::Now();
    if (remaining < TimeSpan::Zero()) {
        // A clock that jumped while the game ran (a phone resumed after hours) has made several
        // periods due at once: they are granted as at a start, up to the maximum.
        const int due = std::max(1, GetMinedEnergyFromLastTomeSpan());
        if (due > 1) engine::Log::Info(engine::Log::Str("Energy: ", due, " units came due at once (the clock jumped)"));
        // The base add is used because the override may set the due time as well; here that is
        // done once, below.
        DataManagerAbstract::AddValue(due, false, false, 0);
        SetTimersActive(false);
        MakeNextDueTimeFromNow();
        return;
    }
    SetTimersActive(true);
    for (const auto& c : ControllerList) {
        auto* display = dynamic_cast<EnergyController*>(c.get());
        if (display && display->TimerText)
            display->TimerText->SetText(TimeBasedRepeatableSettings::UpdateTimedValuesLong(remaining, false));
    }
}

engine::Routine EnergyManager::EverySecond(engine::Ref<EnergyManager> self)
{
    while (self) {
        co_await engine::RealSeconds(1.0f);
        if (!self) co_return;
        self->UpdateEverySecond();
    }
}
