/*
 * Opens the catalog panel through the hub's panel spawner, and does nothing while the hub or
 * spawner is absent.
 */
#include "game/ui/UI_Manager.h"

#include "game/core/PernamentScene.h"
#include "game/ui/UI_PanelSpawner.h"

void UI_Manager::OpenCatalog()
{
    if (!PernamentScene::instance || !PernamentScene::instance->panelSpawner) return;
    UI_PanelSpawner* spawner = PernamentScene::instance->panelSpawner.get();
    StartRoutine(spawner->CreatePanel(PanelClassId::Of<UI_Panel_Catalog>(), nullptr, nullptr));
}
