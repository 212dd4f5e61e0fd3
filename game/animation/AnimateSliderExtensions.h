#pragma once
// Fills a slider. The start is the slider's own value and each frame writes
// x / maxValue: with a maxValue of 1 both are in the same units; a caller with
// another maximum sets the start itself with From (the level bar passes the
// old points).

#include <memory>

#include "engine/ui/Slider.h"
#include "game/animation/AnimateNumbers.h"

class AnimateSliderExtensions {
public:
    static std::shared_ptr<AnimateFlouts> AnimateSlider(engine::Slider* slider, float maxValue, float InTime,
                                                        float toValue);
};
