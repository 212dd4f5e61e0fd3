/*
 * Animates in the caller's units and divides by maxValue at each write, so 50 of 200 sets the
 * slider to 0.25; a destroyed slider is skipped.
 */
#include "game/animation/AnimateSliderExtensions.h"

std::shared_ptr<AnimateFlouts> AnimateSliderExtensions::AnimateSlider(engine::Slider* slider, float maxValue,
                                                                      float InTime, float toValue)
{
    engine::Ref<engine::Slider> ref(slider);
    return std::make_shared<AnimateFlouts>(
        [ref, maxValue](float x) {
            if (engine::Slider* s = ref.get()) s->SetValue(x / maxValue);
        },
        slider ? slider->value() : 0.0f, toValue, InTime);
}
