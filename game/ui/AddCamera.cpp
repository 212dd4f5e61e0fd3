/*
 * Hands this scene's camera to the transition manager at start, if one exists.
 */
#include "game/ui/AddCamera.h"

#include "game/core/PernamentScene.h"
#include "game/ui/TransitionManager.h"

void AddCamera::Start()
{
    if (PernamentScene::instance && PernamentScene::instance->TransitionMgr)
        PernamentScene::instance->TransitionMgr->newSceneCamera = SceneCam;
}
