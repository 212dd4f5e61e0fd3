/*
 * Converts the device's safe area into anchor fractions and applies them to the object's own
 * rectangle, again whenever the area or the screen size differs from the last values applied.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

namespace engine {

AnchorRange SafeAreaAnchors(const Rect& safe, Vector2 screen)
{
    // Avoids dividing by zero; the panel covers its whole parent instead.
    if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}};
    // A safe area from y 100 to 1900 on a 2000 high screen gives anchors 0.05 and 0.95.
    return {{safe.x / screen.x, safe.y / screen.y}, {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y}};
}

void SafeAreaFitter::Apply()
{
    auto* rt = gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
    if (!rt) return;
    const Rect safe = Device::SafeArea();
    const Vector2 screen{static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
    AnchorRange a = SafeAreaAnchors(safe, screen);
    rt->SetAnchors(a.min, a.max);
    // Both offsets at zero leave no size delta, so the anchors alone set the edges.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    applied_ = safe;
    appliedScreen_ = screen;
}

void SafeAreaFitter::OnEnable() { Apply(); }

void SafeAreaFitter::LateUpdate()
{
    const Vector2 screen{static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
    if (!(Device::SafeArea() == applied_) || !(screen == appliedScreen_)) Apply();
}

} // namespace engine
