/*
 * Fills the label from its stored key at Start and at later refreshes; without a localization
 * manager the label becomes empty.
 */
#include "game/ui/LocalizedTextmeshProWithEmums.h"

#include "game/core/localisation/LocalizationManager.h"

void LocalizedTextmeshProWithEmums::Start() { IupdateStaticText(); }

void LocalizedTextmeshProWithEmums::IupdateStaticText()
{
    if (!thisText || !Localization) return;
    const LocalizationManager* texts = LocalizationManager::Instance;
    thisText->SetText(texts ? texts->GetEnumText(Localization->LocalizationEnums()) : "");
}
