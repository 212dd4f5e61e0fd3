#pragma once
// Sets only the alpha of an image's colour; its red, green and blue stay.

#include "engine/ui/UiImage.h"

inline void SetImageAlpha(engine::UiImage* image, float alpha)
{
    if (!image) return;
    engine::Color c = image->color;
    c.a = alpha;
    image->SetColor(c);
}
