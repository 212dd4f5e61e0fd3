#include "game/ui/OpenPanelButton.h"

#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/ui/UI_PanelSpawner.h"

void OpenPanelButton::OpenPanel()
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    if (!PernamentScene::instance || !PernamentScene::instance->panelSpawner) return;
    // Runs on the button: the caller goes on at once.
    StartRoutine(PernamentScene::instance->panelSpawner->CreatePanel(OpenThisPanel, nullptr, nullptr));
}
