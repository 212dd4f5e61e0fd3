#pragma once
// Taps on an image's see-through parts (alpha below one half) go through.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"

class alphaHitTest : public engine::Component {
public:
    engine::Ref<engine::UiImage> theButton;

    void Start() override
    {
        if (theButton) theButton->alphaHitTestMinimumThreshold = 0.5f;
    }
};
