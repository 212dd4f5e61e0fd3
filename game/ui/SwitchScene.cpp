/*
 * Passes the stored scene name to the persistent transition manager, or does nothing without one.
 */
#include "game/ui/SwitchScene.h"

#include "game/core/PernamentScene.h"
#include "game/ui/TransitionManager.h"

void SwitchScene::SwitchmyScene()
{
    if (!PernamentScene::instance || !PernamentScene::instance->TransitionMgr) return;
    PernamentScene::instance->TransitionMgr->SwitchToScene(SwitchToScene);
}
