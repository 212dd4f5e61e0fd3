#pragma once
// Fades or recolours a UI image from its current colour. The alpha fade keeps
// whatever red, green and blue the image has at each frame, so a tint set
// elsewhere during the fade survives it.

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/UiImage.h"
#include "game/animation/AnimateNumbers.h"

class AnimateImageExtensions {
public:
    static std::shared_ptr<AnimateFlouts> AnimateAlpha(engine::UiImage* image, float InTime, float to);
    static std::shared_ptr<::AnimateColor> AnimateColor(engine::UiImage* image, float InTime, engine::Color to);
};
