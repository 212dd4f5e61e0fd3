/*
 * Builds alpha and colour animations whose setters reach the image through a Ref and do nothing
 * once it is gone. The start value is read when the animation is built, not when it runs; a null
 * image starts from alpha 0 or a default Color.
 */
#include "game/animation/AnimateImageExtensions.h"

using engine::Color;
using engine::Ref;
using engine::UiImage;

std::shared_ptr<AnimateFlouts> AnimateImageExtensions::AnimateAlpha(UiImage* image, float InTime, float to)
{
    Ref<UiImage> ref(image);
    return std::make_shared<AnimateFlouts>(
        [ref](float a) {
            if (UiImage* i = ref.get()) {
                const Color live = i->GetColor();
                i->SetColor({live.r, live.g, live.b, a});
            }
        },
        image ? image->GetColor().a : 0.0f, to, InTime);
}

// The leading :: is needed because inside this class the plain name means this method, not the
// animation type.
std::shared_ptr<::AnimateColor> AnimateImageExtensions::AnimateColor(UiImage* image, float InTime, Color to)
{
    Ref<UiImage> ref(image);
    return std::make_shared<::AnimateColor>(
        [ref](Color c) {
            if (UiImage* i = ref.get()) i->SetColor(c);
        },
        image ? image->GetColor() : Color{}, to, InTime);
}
