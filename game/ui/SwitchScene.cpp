#include "game/ui/SwitchScene.h"

#include "game/core/PernamentScene.h"
#include "game/ui/TransitionManager.h"

void SwitchScene::SwitchmyScene()
{
    if (!PernamentScene::instance || !PernamentScene::instance->TransitionMgr) return;
    TransitionManager* manager = PernamentScene::instance->TransitionMgr.get();
    manager->StartRoutine(manager->StartSceneRoutine(SwitchToScene));
}
