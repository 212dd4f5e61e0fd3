/*
 * Applies a settings record to the header, close button and canvas of a base panel, skipping a
 * part that is not set.
 */
#include "game/ui/modular/UI_Panel_Base.h"

#include <utility>

#include "engine/core/GameObject.h"

void UI_Panel_Base::Initialize(std::shared_ptr<const ModularPanelSettingsSO> modularPanelSettingsSO)
{
    PanelSettings = std::move(modularPanelSettingsSO);
    // A null record clears the stored one but leaves the visible parts as they were.
    if (!PanelSettings) return;
    if (HeaderText) HeaderText->SetText(PanelSettings->HeaderName);
    if (CloseButton) CloseButton->gameObject()->SetActive(PanelSettings->ShowCloseButton);
    if (MainCanvas) MainCanvas->sortingOrder = PanelSettings->SortingId;
}
