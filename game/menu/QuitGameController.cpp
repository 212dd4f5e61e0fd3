/*
 * Turns a back key press into a single quit panel and saves when the application ends.
 * quitPanelVisible blocks further panels until the open one calls QuitPanelCanBeInstatiated.
 */
#include "game/menu/QuitGameController.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/menu/UI_Panel_QuitGame.h"
#include "game/ui/UI_PanelSpawner.h"

void QuitGameController::QuitGame()
{
    engine::Log::Info("Quitting Game");
    engine::Device::RequestQuit();
}

void QuitGameController::QuitPanelCanBeInstatiated() { quitPanelVisible = false; }

void QuitGameController::Update()
{
    if (!engine::Device::BackKeyDown()) return;
    engine::Log::Info("escape pressed");
    if (quitPanelVisible) return;
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->panelSpawner) return;
    // Raised after the spawner check: raised earlier, a missing spawner would leave it up with no
    // panel to lower it.
    quitPanelVisible = true;
    StartRoutine(hub->panelSpawner->CreatePanel<UI_Panel_QuitGame>());
}

void QuitGameController::OnApplicationQuit()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return;
    // Settled first, so that whatever this changes is in the data saved next.
    hub->saveLoadMgr->SettlePendingHaul("as the game quits");
    hub->saveLoadMgr->SaveAllData();
}
