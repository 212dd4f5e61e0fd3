#include "game/city/TimeBasedAuctionController.h"

#include "game/core/TimeStampManager.h"

engine::TimeSpan TimeBasedAuctionController::RemainingTime(const TimeStampManager& stamps) const
{
    return TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(stamps.GetTimeBasedData(WhatToSave), addMinutes);
}
