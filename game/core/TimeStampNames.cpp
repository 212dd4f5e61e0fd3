/*
 * Sizes a blank stamp record by the rule TimeStampManager::IndexOf follows: the listed names, else
 * the whole enumeration.
 */
#include "game/core/TimeStampNames.h"

std::shared_ptr<TimeStampData> TimeStampNames::InitializeEmpthyTimeStampData() const
{
    const size_t count = AllTimeStampNames.empty() ? static_cast<size_t>(AllTimeStampTypesCount) : AllTimeStampNames.size();
    return std::make_shared<TimeStampData>(std::vector<engine::DateTime>(count, engine::DateTime::MinValue()));
}
