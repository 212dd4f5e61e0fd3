#pragma once
// The energy counter. Below its maximum one unit is added each time the saved
// due time on the local clock has passed; the time the game was closed is
// credited at start-up.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "game/core/DataManagerAbstract.h"
#include "game/core/TimeBasedRepeatableSettings.h"

class TimeStampManager;

class EnergyManager : public DataManagerAbstract {
public:
    TimeBasedRepeatableSettings timeBasedSettings;
    bool NewTimeStampAlreadySetted = false;
    int addMinutes = 0;
    std::vector<engine::Ref<DataController>> ControllerList;

    DataManagersTypes ManagerType() const override { return DataManagersTypes::energyManager; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;
    void StartInitializeDerived() override;
    void AddValue(int HowMuch, bool CanbeMoreThanMaxvalue, bool JustInitializing, int WaitBefore) override;

    // Whole periods of the rule between the due time and now (plus addMinutes); never negative.
    int GetMinedEnergyFromLastTomeSpan() const;
    void UpdateEverySecond();

private:
    TimeStampManager* Stamps() const;
    engine::DateTime DueTime() const;
    void MakeNextDueTimeFromNow();
    // A due time more than a period ahead comes from a clock turned back: start a fresh period.
    void ResetDueTimeIfClockWentBack();
    bool HasPeriod() const;
    void SetTimersActive(bool active);
    static engine::Routine EverySecond(engine::Ref<EnergyManager> self);
};
