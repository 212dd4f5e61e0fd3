/*
 * Initialize records the kind of fill before the label is written, and IupdateDynamicText later
 * repeats the recorded kind. A new Initialize replaces the kind, while data stored for an earlier
 * kind stays but is no longer read.
 */
#include "game/ui/LocalizedTextmeshProInRuntime.h"

#include <utility>

#include "engine/core/Engine.h"
#include "game/core/localisation/LocalizationManager.h"

namespace {
// Outside the running game (a preview) no service has registered yet.
const LocalizationManager* Texts()
{
    if (LocalizationManager::Instance) return LocalizationManager::Instance;
    return engine::FindObjectOfType<LocalizationManager>();
}
} // namespace

void LocalizedTextmeshProInRuntime::Awake()
{
    // A label assigned beforehand is kept; the component's own one is only the fallback.
    if (!thisText) thisText = GetComponent<engine::Text>();
}

void LocalizedTextmeshProInRuntime::Initialize(std::function<void(engine::Text*)> callback)
{
    LocalizationType = RuntimeLocalizationTypeEnum::RunRemoteAction;
    UpdateLocalizedText = std::move(callback);
    IupdateDynamicText();
}

void LocalizedTextmeshProInRuntime::Initialize(std::shared_ptr<LocalizationEnumClass> key)
{
    LocalizationType = RuntimeLocalizationTypeEnum::DirectFromEnum;
    // The key is shared with the caller, so a change made to it shows at the next refresh.
    DirectEnumSetting = std::move(key);
    IupdateDynamicText();
}

void LocalizedTextmeshProInRuntime::Initialize(const std::string& text)
{
    LocalizationType = RuntimeLocalizationTypeEnum::NoTranslatedString;
    NoTranslatedString = text;
    UpdateOnce();
}

void LocalizedTextmeshProInRuntime::UpdateOnce()
{
    if (thisText) thisText->SetText(NoTranslatedString);
}

void LocalizedTextmeshProInRuntime::IupdateDynamicText()
{
    switch (LocalizationType) {
    case RuntimeLocalizationTypeEnum::NONE:
    // A fixed string has no translation, so a language switch leaves what UpdateOnce wrote.
    case RuntimeLocalizationTypeEnum::NoTranslatedString:
        return;
    case RuntimeLocalizationTypeEnum::DirectFromEnum: {
        if (!thisText || !DirectEnumSetting) return;
        const LocalizationManager* texts = Texts();
        thisText->SetText(texts ? texts->GetEnumText(DirectEnumSetting->LocalizationEnums()) : "");
        return;
    }
    case RuntimeLocalizationTypeEnum::RunRemoteAction:
        // The callback runs even when no label is set, so it must be ready for a null pointer.
        if (UpdateLocalizedText) UpdateLocalizedText(thisText.get());
        return;
    }
}

void LocalizedTextmeshProInRuntime::ChangeTextColor(engine::Color color)
{
    if (thisText) thisText->SetColor(color);
}
