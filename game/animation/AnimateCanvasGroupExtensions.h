#pragma once
// Fades a canvas group's alpha from its current value.

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "game/animation/AnimateNumbers.h"

class AnimateCanvasGroupExtensions {
public:
    static std::shared_ptr<AnimateFlouts> AnimateAlpha(engine::CanvasGroup* group, float InTime, float to);
};
