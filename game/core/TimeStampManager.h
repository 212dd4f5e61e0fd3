#pragma once
// Reads and writes the saved schedule stamps by name, makes the next due
// time from a repeat rule, and routes countdown labels to the manager that
// feeds them.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/SaveLoadThis.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/core/records/TimeStampData.h"
#include "game/core/TimeStampNames.h"

class SaveLoadManager;
class UI_Panel_RemainingTimeShower;

class TimeStampManager : public PernamentSceneAbstractComponent, public TimeStampNames {
public:
    engine::Ref<SaveLoadManager> saveLoadMgr;

    void AwakeInitialize() override {}
    void StartInitialize() override {}

    // MinValue (unset) when the record or the entry is missing.
    engine::DateTime GetTimeBasedData(AllTimeStampTypes timeStampType) const;
    // Writes the entry without saving; the live record.
    std::shared_ptr<TimeStampData> SetTimeBasedData(AllTimeStampTypes timeStampType, engine::DateTime timeValue);
    // Writes the entry and saves the slot.
    void MakeNextEventTime(engine::DateTime nextEventTime, AllTimeStampTypes timestampType);
    void MakeNextEventTimeFromTimeBasedRepeatableSettings(const TimeBasedRepeatableSettings& timeBaseSettings,
                                                          AllTimeStampTypes timestampType, engine::TimeSpan offset);
    void CreateNextTimeEvent(const TimeBasedRepeatableSettings& timeSettings, AllTimeStampTypes specificTimeStamp);
    // For a time-based auction controller: its rule, and then it is switched off.
    template <typename TimeBasedAuctionController>
        requires requires(TimeBasedAuctionController& c) {
            c.TimedAuctionSettings;
            c.Enabled = false;
        }
    void CreateNextTimeEvent(TimeBasedAuctionController& timeBaseController, AllTimeStampTypes specificTimeStamp)
    {
        CreateNextTimeEvent(timeBaseController.TimedAuctionSettings, specificTimeStamp);
        timeBaseController.Enabled = false;
    }
    // Makes the stamp from the rule only while it is unset.
    // A stamp later than the rule could have made it from now (more than one period ahead: the
    // clock was ahead and came back, or the store was edited) would hold its timer for as long:
    // it is made again from now, with a log line. True when it was.
    bool RenewIfBeyondRule(const TimeBasedRepeatableSettings& rule, AllTimeStampTypes timestampType,
                           engine::TimeSpan offset = engine::TimeSpan::Zero());
    void LoadLastTimestamp(const TimeBasedRepeatableSettings& timeBasedSettings, AllTimeStampTypes timestampType,
                           SaveLoadThis saveLoadThis);

    // The league's countdown and the pawn shop's slot countdowns go to their
    // managers; every other stamp has nobody to feed it.
    void ConnectTimeShower(UI_Panel_RemainingTimeShower* shower, AllTimeStampTypes TimeStampType);
    void DisconnectTimeShower(AllTimeStampTypes TimeStampType);

private:
    SaveLoadManager* Saves() const;
    int IndexOf(AllTimeStampTypes type) const;
};
