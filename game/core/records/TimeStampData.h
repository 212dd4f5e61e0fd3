#pragma once
// Saved schedule stamps (slot TimeStampData): one local date-time per
// AllTimeStampTypes value; an unset stamp is DateTime::MinValue.

#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/AllTimeStampTypes.h"

struct TimeStampData {
    std::vector<engine::DateTime> TimeStampsArray;

    TimeStampData() = default;
    explicit TimeStampData(std::vector<engine::DateTime> stamps) : TimeStampsArray(std::move(stamps)) {}
};
