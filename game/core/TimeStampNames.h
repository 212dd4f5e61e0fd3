#pragma once
// The order of the saved stamps. The save manager lists every stamp name here on a reset and
// gives a first run one unset stamp per name; the time stamp manager finds a stamp's entry by
// its position.

#include <memory>
#include <vector>

#include "game/core/AllTimeStampTypes.h"
#include "game/core/records/TimeStampData.h"

class TimeStampNames {
public:
    std::vector<AllTimeStampTypes> AllTimeStampNames;

    // One unset stamp per name (every stamp before the names are listed).
    std::shared_ptr<TimeStampData> InitializeEmpthyTimeStampData() const;
};
