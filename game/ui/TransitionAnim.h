#pragma once
// The overlay scene's full-screen image whose alpha the switch fades. It
// starts transparent whatever colour the scene gave it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiImage.h"

class TransitionAnim : public engine::Component {
public:
    engine::Ref<engine::UiImage> Image;

    // To alpha 1 when FaideIn, to 0 otherwise, over inTime seconds of game time.
    engine::Routine AnimateRoutine(float inTime, bool FaideIn);

    void Awake() override;
    void Start() override;
};
