#pragma once
// Scales and/or fades a smaller piece (a counter, a pop text, a list group)
// in and out, and pops it. Everything runs in game time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class AnimUiPanelOpenable : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> PanelRect;
    float openTime = 0.5f;
    float closeTime = 0.5f;
    float popTime = 0.5f;
    bool Scaling = true;
    bool Alpha = false;
    bool ResetToZeroOnEnabled = true;
    bool ResetToZeroOnStart = false;
    bool AutoEnableDisableObject = true;

    // AddAnimAfterPlayIn, when given, plays after the open animation.
    engine::RoutineHandle PlayIn(engine::Routine AddAnimAfterPlayIn = {});
    engine::RoutineHandle PlayOut();
    engine::RoutineHandle Pop(bool withSound);
    void ResetScaleToZero();
    void ResetAlphaToZero();

    void Start() override;
    void OnEnable() override;

private:
    void ResetToZero();
    engine::Routine OpenRoutine(engine::Routine AddAnimAfterPlayIn);
    engine::Routine CloseRoutine();
    engine::Routine PopRoutine(bool withSound);
};
