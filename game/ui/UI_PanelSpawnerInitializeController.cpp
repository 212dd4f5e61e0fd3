/*
 * Writes this scene's panel parent into the persistent spawner, from Awake or from Start as
 * InitializeType selects.
 */
#include "game/ui/UI_PanelSpawnerInitializeController.h"

#include "game/core/PernamentScene.h"
#include "game/ui/UI_PanelSpawner.h"

void UI_PanelSpawnerInitializeController::Awake()
{
    if (InitializeType == PanelSpawnerInitializeType::InitializeOnAwake) Fill();
}

void UI_PanelSpawnerInitializeController::Start()
{
    if (InitializeType == PanelSpawnerInitializeType::InitializeOnStart) Fill();
}

void UI_PanelSpawnerInitializeController::Fill()
{
    // Without a hub or its spawner the hand-over is skipped and not tried again.
    if (!PernamentScene::instance || !PernamentScene::instance->panelSpawner) return;
    PernamentScene::instance->panelSpawner->PanelParent = PanelSpawnerParent;
}
