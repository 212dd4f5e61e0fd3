/*
 * Fades the transition image and registers this component in Start, so that the transition manager
 * can find it and run the fades.
 */
#include "game/ui/TransitionAnim.h"

#include "game/animation/AnimateImageExtensions.h"
#include "game/core/PernamentScene.h"
#include "game/ui/ImageAlpha.h"
#include "game/ui/TransitionManager.h"

void TransitionAnim::Awake()
{
    // Transparent from the very first drawn frame, before Start registers it.
    SetImageAlpha(Image.get(), 0);
}

void TransitionAnim::Start()
{
    SetImageAlpha(Image.get(), 0);
    if (PernamentScene::instance && PernamentScene::instance->TransitionMgr)
        PernamentScene::instance->TransitionMgr->transition = this;
}

engine::Routine TransitionAnim::AnimateRoutine(float inTime, bool FaideIn)
{
    // Without an image the routine ends at once, so a switch goes on unfaded.
    if (!Image) co_return;
    auto fade = AnimateImageExtensions::AnimateAlpha(Image.get(), inTime, FaideIn ? 1.0f : 0.0f);
    // fade is a local of this coroutine and so outlives the run awaited below.
    engine::Routine r = fade->Run();
    co_await r;
}
