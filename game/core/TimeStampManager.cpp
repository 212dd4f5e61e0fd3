#include "game/core/TimeStampManager.h"

std::shared_ptr<TimeStampData> TimeStampManager::InitializeEmpthyTimeStampData() const
{
    return std::make_shared<TimeStampData>(std::vector<engine::DateTime>(AllTimeStampTypesCount, engine::DateTime::MinValue()));
}
