#pragma once
// Saved schedule stamps.

#include <memory>
#include <vector>

#include "game/core/AllTimeStampTypes.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/TimeStampData.h"

class TimeStampManager : public PernamentSceneAbstractComponent {
public:
    std::vector<AllTimeStampTypes> AllTimeStampNames;

    void AwakeInitialize() override {}
    void StartInitialize() override {}

    // One unset stamp per AllTimeStampTypes value.
    std::shared_ptr<TimeStampData> InitializeEmpthyTimeStampData() const;
};
