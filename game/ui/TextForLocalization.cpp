/*
 * Fills the label from its key, or empties it without a localization manager.
 */
#include "game/ui/TextForLocalization.h"

#include "game/core/localisation/LocalizationManager.h"

void TextForLocalization::UpdateText()
{
    if (!myText) return;
    myText->SetText(LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(Localization) : "");
}
