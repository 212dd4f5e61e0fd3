/*
 * Gives the button two click listeners at Start, one running the options panel's routine on this
 * component and one playing the click sound.
 */
#include "game/menu/OptionsButtonController.h"

#include "game/core/audio/SoundManager.h"
#include "game/menu/MenuShared.h"
#include "game/menu/UI_Panel_GameOptions.h"
#include "game/ui/UI_PanelSpawner.h"

void OptionsButtonController::Start()
{
    if (!optionsButton) return;
    // Cleared first, so a repeated Start cannot make one click open two panels.
    optionsButton->onClick.RemoveAllListeners();
    engine::Ref<OptionsButtonController> self(this);
    optionsButton->onClick.AddListener([self] {
        UI_PanelSpawner* spawner = MenuSpawner();
        if (self && spawner) self->StartRoutine(spawner->CreatePanel<UI_Panel_GameOptions>());
    });
    optionsButton->onClick.AddListener([] {
        SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    });
}
