#pragma once
// A label filled from a fixed text id (or its own authored text), with an
// optional value for {0}, optional upper case, and "\n" in the text turned
// into a line break. Computed when created, when enabled, and after every
// language switch while active.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/localisation/ILocalizedStaticText.h"

class LocalizedText : public engine::Component, public ILocalizedStaticText {
public:
    int m_TextID = 0;  // 0: keep the label's own authored text
    bool m_IsUpperCase = false;
    engine::Ref<engine::Text> textUpdate;
    std::string m_DisplayText;
    std::string m_DisplayTextValue;

    void IupdateStaticText() override;
    // Forgets the computed text; the label changes only at the next refresh.
    void SetTextDirty();

    void Awake() override;
    void OnEnable() override;

private:
    void GetDisplayTextUpdate();
};
