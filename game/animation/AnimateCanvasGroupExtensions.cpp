/*
 * Builds a fade whose setter looks the group up through a Ref on each write and skips a missing
 * one; a null group starts from 0.
 */
#include "game/animation/AnimateCanvasGroupExtensions.h"

std::shared_ptr<AnimateFlouts> AnimateCanvasGroupExtensions::AnimateAlpha(engine::CanvasGroup* group, float InTime,
                                                                          float to)
{
    engine::Ref<engine::CanvasGroup> ref(group);
    return std::make_shared<AnimateFlouts>(
        [ref](float a) {
            if (engine::CanvasGroup* g = ref.get()) g->SetAlpha(a);
        },
        group ? group->GetAlpha() : 0.0f, to, InTime);
}
