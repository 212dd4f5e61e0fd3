/*
 * Gives the transition manager its overlay camera at start, if a manager exists.
 */
#include "game/ui/AddOverlay.h"

#include "game/core/PernamentScene.h"
#include "game/ui/TransitionManager.h"

void AddOverlay::Start()
{
    if (PernamentScene::instance && PernamentScene::instance->TransitionMgr)
        PernamentScene::instance->TransitionMgr->OverlayCamera = SceneCamera;
}
