#pragma once
// The timer of the daily or the weekly auction: which saved stamp it keeps,
// its schedule, and whether the auction is ready. Once a second it shows on
// the map button either the waiting badge with the time left or the ready
// badge; a ready auction stays ready until it is played.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/DateTime.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/TimeBasedRepeatableSettings.h"

class LocalizedTextmeshProInRuntime;
class SpecialLevelController;
class TimeStampManager;

class TimeBasedAuctionController : public engine::Component {
public:
    AllTimeStampTypes WhatToSave = AllTimeStampTypes::NextDaylyTimestamp;
    TimeBasedRepeatableSettings TimedAuctionSettings;
    engine::Ref<SpecialLevelController> TimedAuctionController;  // the auction's map button
    engine::Ref<engine::Transform> isActiveAlert;                 // the ready badge
    engine::Ref<engine::Transform> isWaitingAlert;                // the waiting badge
    engine::Ref<LocalizedTextmeshProInRuntime> isWaitingAlertText_L;
    bool Waiting = false;
    bool Enabled = false;  // ready: the stamp is no longer looked at until the auction is played
    int addMinutes = 0;    // developers' offset added to the local now

    void Awake() override;

    // An unset stamp becomes the schedule's next time; one that cannot have
    // been set on this clock is renewed.
    void InitializeTimestamp();
    void UpdateTimedController(AllTimeStampTypes stampType);
    engine::Routine UpdateTimestampRoutine();
    engine::Routine RunWaitingAnim();
    engine::Routine RunWaitingGreenlightAnim();

    // The saved stamp minus (now + addMinutes).
    engine::TimeSpan RemainingTime(const TimeStampManager& stamps) const;
    // A stamp the schedule could not have set from now or before: unset, or
    // later than the schedule's next time from now (the clock went back).
    bool Unreadable(engine::DateTime stamp) const;

private:
    void RenewIfUnreadable(TimeStampManager& stamps);
};
