/*
 * Starts the store panel's routine on the host with the wanted offer kind, or does nothing without
 * a host or panel spawner.
 */
#include "game/ui/ShopData.h"

#include <memory>

#include "engine/core/Component.h"
#include "game/core/PernamentScene.h"
#include "game/ui/UI_PanelSpawner.h"

void OpenStoreOn(engine::Component* host, GameAquirableTypes first)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!host || !hub || !hub->panelSpawner) return;
    host->StartRoutine(hub->panelSpawner->CreatePanel(GenericPanelType::StorePanel, std::make_shared<ShopData>(first)));
}
