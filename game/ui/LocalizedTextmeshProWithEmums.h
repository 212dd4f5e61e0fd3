#pragma once
// A label filled from a text key stored where the label is placed.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/localisation/ILocalizedStaticText.h"
#include "game/core/localisation/LocalizationEnumClass.h"

class LocalizedTextmeshProWithEmums : public engine::Component, public ILocalizedStaticText {
public:
    ::LocalizationGroup LocalizationGroup = ::LocalizationGroup::Scene_MainMenu;  // authoring only
    ::LocalizationGroup oldEnumsGroup = ::LocalizationGroup::Scene_MainMenu;  // authoring only
    engine::Ref<engine::Text> thisText;
    std::shared_ptr<LocalizationEnumClass> Localization;

    void IupdateStaticText() override;
    void Start() override;
};
