#pragma once
// The garage's pause overlay. It opens in real time, because the garage
// stops game time before it shows the panel, and closes in game time after
// the resume button has restarted it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

class UI_PausePanel : public engine::Component {
public:
    engine::Ref<engine::Button> ResumeButton;
    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    engine::Ref<engine::UiImage> BG_Image;
    engine::Ref<engine::RectTransform> PanelParent;

    engine::Routine AnimationIn();
    engine::Routine AnimationOut();

    void OnEnable() override;
};
