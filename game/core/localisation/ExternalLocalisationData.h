#pragma once
// Data handed to a tutorial text bubble: a text key or a plain string that
// goes into the placeholder {0} of the bubble's own text.

#include <memory>
#include <string>

#include "game/core/localisation/LocalizationEnumClass.h"

// Kinds of data a tutorial step receives.
enum class TutorialCustomDataWhatToFill : int {
    TextBubbleLocalisedData = 0,
    FocusFillButton = 1,
    FocusFillPositionRect = 2,
    SkippExecution = 3,
    TextBubbleStringData = 4,
};

struct ExternalLocalisationData {
    TutorialCustomDataWhatToFill ExternalType;
    std::shared_ptr<LocalizationEnumClass> ExternalEnumClass;
    std::string ExternalString;

    ExternalLocalisationData(TutorialCustomDataWhatToFill type, std::shared_ptr<LocalizationEnumClass> enumClass,
                             std::string text);

    // What goes into {0}: the key's text in the current language, the string,
    // or nothing, by kind.
    std::string PlaceholderText() const;
};
