#pragma once
// A label and its text key, for lists of labels filled together.

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/localisation/LocalizedEnumValueAttribute.h"

class TextForLocalization {
public:
    engine::Ref<engine::Text> myText;
    TextKey Localization;

    TextForLocalization(engine::Text* text, TextKey localization) : myText(text), Localization(localization) {}

    void UpdateText();
};
