/*
 * Builds the slide animation, sets its easing and returns a routine that plays it.
 */
#include "game/animation/canvasAnim.h"

namespace {

// The pointer is taken by value so that the coroutine frame keeps the animation alive until it
// ends.
engine::Routine Slide(std::shared_ptr<AnimateVector> anim)
{
    if (!anim) co_return;
    engine::Routine r = anim->Run();
    co_await r;
}

} // namespace

void canvasAnim::Update()
{
    if (!test) return;
    test = false;
    StartRoutine(MovingRoutine(hideTo, false));
}

engine::Routine canvasAnim::MovingRoutine(HideAnimTo hideTo_, bool /*UseOffset*/)
{
    auto anim = AnimateRectTransformExtensions::AnimateOutOfRect(myRect.get(), inTime, CornersRect.get(), hideTo_,
                                                                useDefaultOffset);
    if (anim) anim->Ease(Ease::Out, With::Back);
    return Slide(anim);
}
