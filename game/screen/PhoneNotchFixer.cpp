/*
 * Fits MainPanel's anchors to the device's safe area at the start, on a reported turn and on a
 * change of its own size. The subscription lasts from OnEnable to OnDisable, and a nonzero
 * listenerId_ marks it as held.
 */
#include "game/screen/PhoneNotchFixer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SafeArea.h"
#include "game/screen/OrientationChange.h"

void PhoneNotchFixer::Subscribe()
{
    if (!OrientationChange::instance || listenerId_) return;
    // The watcher keeps this callback, so it holds a Ref that is tested before use, not a bare
    // this.
    engine::Ref<PhoneNotchFixer> self(this);
    listenerId_ = OrientationChange::instance->AddOnOrientationChange([self] {
        if (self) self->ApplySafeArea();
    });
}

void PhoneNotchFixer::OnEnable()
{
    if (OrientationChange::instance)
        Subscribe();
    else if (gameObject()->activeInHierarchy())
        StartRoutine(AddOrientationChangeEventLater());
}

engine::Routine PhoneNotchFixer::AddOrientationChangeEventLater()
{
    // Gives a watcher created in the same frame time to set its instance. There is no further try
    // after this one.
    co_await engine::NextFrame();
    Subscribe();
}

void PhoneNotchFixer::OnDisable()
{
    if (OrientationChange::instance && listenerId_) OrientationChange::instance->RemoveOnOrientationChange(listenerId_);
    // Cleared even when the watcher is already gone; otherwise Subscribe would take the old id for
    // a live subscription and return early.
    listenerId_ = 0;
}

void PhoneNotchFixer::Start()
{
    currentOrientation = engine::Device::Orientation();
    currentSafeArea = engine::Device::SafeArea();
    ApplySafeArea();
}

// Stands in for a size-change notification: the engine has none.
void PhoneNotchFixer::LateUpdate()
{
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (!own) return;
    const engine::Vector2 size = own->size();
    if (size == lastSize_) return;
    // The size starts at -1, so the first pass only records it; Start does the first fitting.
    const bool first = lastSize_.x < 0;
    lastSize_ = size;
    if (!first) ApplySafeArea();
}

void PhoneNotchFixer::ApplySafeArea()
{
    if (!MainPanel || !canvas) return;
    const engine::Rect pixels = canvas->pixelRect();
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const engine::Rect safe = engine::Device::SafeArea();
    const engine::AnchorRange a = engine::SafeAreaAnchors(safe, {pixels.width, pixels.height});
    MainPanel->SetAnchors(a.min, a.max);
    currentOrientation = engine::Device::Orientation();
    currentSafeArea = safe;
}
