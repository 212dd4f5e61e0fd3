#pragma once
// Keeping UI clear of notches and rounded corners: the anchors that make a
// panel cover the device's safe area, and a component that keeps its panel
// fitted as the safe area or the screen change.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct AnchorRange {
    Vector2 min, max;
};

// safeArea in pixels with the origin at the bottom left, as Device reports it.
AnchorRange SafeAreaAnchors(const Rect& safeArea, Vector2 screenSize);

// Fits its own rectangle (stretched, no offsets) to Device::SafeArea().
class SafeAreaFitter : public Component {
public:
    void Apply();
    void OnEnable() override;
    void LateUpdate() override;

private:
    Rect applied_{-1, -1, -1, -1};
    Vector2 appliedScreen_{-1, -1};
};

} // namespace engine
