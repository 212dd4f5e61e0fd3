#pragma once
// Keeps a panel inside the device's safe area (clear of notches and rounded
// corners), re-fitting when the scene's watcher reports a turn or when its
// own rectangle changes size.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class PhoneNotchFixer : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> MainPanel;
    std::optional<engine::ScreenOrientation> currentOrientation;
    engine::Rect currentSafeArea;

    // A canvas without area leaves the panel as it is.
    void ApplySafeArea();
    engine::Routine AddOrientationChangeEventLater();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Subscribe();
    int listenerId_ = 0;
    engine::Vector2 lastSize_{-1, -1};
};
