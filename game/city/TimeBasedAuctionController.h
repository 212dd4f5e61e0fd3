#pragma once
// The timer of the daily or the weekly auction: which saved stamp it keeps,
// its schedule, and whether the auction is ready.

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/TimeBasedRepeatableSettings.h"

class TimeStampManager;

class TimeBasedAuctionController : public engine::Component {
public:
    AllTimeStampTypes WhatToSave = AllTimeStampTypes::NextDaylyTimestamp;
    TimeBasedRepeatableSettings TimedAuctionSettings;
    bool Waiting = false;
    bool Enabled = false;  // ready: the stamp is no longer looked at until the auction is played
    int addMinutes = 0;    // developers' offset added to the local now

    // The saved stamp minus (now + addMinutes).
    engine::TimeSpan RemainingTime(const TimeStampManager& stamps) const;
};
