#pragma once
// A scene panel that opens by itself whenever it is enabled and blocks the
// screen behind it while it is open.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

class UI_PanelAnimStarterMain : public engine::Component {
public:
    engine::Ref<engine::UiImage> BGImage;
    engine::Ref<engine::RectTransform> PanelParent;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<engine::CanvasGroup> SecondaryCanvasGroup;

    void Anim_OpenPanel();
    void Anim_ClosePanel();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideAll();
    engine::Routine OpenRoutine();
    engine::Routine CloseRoutine();
};
