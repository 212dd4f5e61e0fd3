#pragma once
// The open/close animator of every generic panel and of a few fixed screens:
// the background fades in, the body grows out of nothing with a slight
// overshoot; closing shrinks it back and fades it away.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class AnimUIPanelOpenableBG : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    engine::Ref<engine::RectTransform> PanelRect;
    engine::Ref<engine::Button> ClosingButton;
    float openTime = 0.5f;
    float closeTime = 0.5f;
    float popTime = 0.5f;
    bool DestroyOnClose = false;
    bool UseUnscaledTime = false;

    engine::RoutineHandle PlayIn();
    engine::RoutineHandle PlayOut(bool DisableGameobject, bool DestroyOnClose, std::function<void()> CloseButtonAction);
    engine::RoutineHandle Pop();
    // The close button's own handler.
    void ClosePanel();

    void InitializeButton();
    void ResetScaleToZero();
    void PlaySound();
    void DestoryPanel();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine OpenRoutine();
    engine::Routine CloseRoutine(bool DisableGameobject, bool destroyOnClose, std::function<void()> CloseButtonAction);
    engine::Routine PopRoutine();
};
