/*
 * Chooses the text for a tutorial bubble's placeholder by the kind of data: a key is looked up
 * through the LocalizationManager, a plain string is returned as it is.
 */
#include "game/core/localisation/ExternalLocalisationData.h"

#include <utility>

#include "game/core/localisation/LocalizationManager.h"

ExternalLocalisationData::ExternalLocalisationData(TutorialCustomDataWhatToFill type,
                                                   std::shared_ptr<LocalizationEnumClass> enumClass, std::string text)
    : ExternalType(type), ExternalEnumClass(std::move(enumClass)), ExternalString(std::move(text))
{
}

std::string ExternalLocalisationData::PlaceholderText() const
{
    switch (ExternalType) {
    case TutorialCustomDataWhatToFill::TextBubbleLocalisedData:
        // A missing key holder or text service gives an empty text instead of a failure.
        if (ExternalEnumClass && LocalizationManager::Instance)
            return LocalizationManager::Instance->GetEnumText(ExternalEnumClass->LocalizationEnums());
        return "";
    case TutorialCustomDataWhatToFill::TextBubbleStringData:
        return ExternalString;
    default:
        return "";
    }
}
