#pragma once
// Saved schedule stamps (slot TimeStampData): one local date-time per
// AllTimeStampTypes value; an unset stamp is DateTime::MinValue.

#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/records/RecordFields.h"

struct TimeStampData {
    std::vector<engine::DateTime> TimeStampsArray;

    static constexpr const char* ClassName = "TimeStampData";
    static constexpr auto Fields()
    {
        return std::make_tuple(records::DateTimeArray("TimeStampsArray", &TimeStampData::TimeStampsArray));
    }

    TimeStampData() = default;
    explicit TimeStampData(std::vector<engine::DateTime> stamps) : TimeStampsArray(std::move(stamps)) {}
};
