#pragma once
// Keeps only the items of a scroll view's content that are near the view
// active: each child of the content outside the viewport grown by a margin is
// deactivated, the others activated, whenever the view scrolls. On first use
// it lays the content out once and switches its layout group and size fitter
// off, so items that go inactive keep their places.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect;

class ScrollOcclusion : public Component {
public:
    // The scroll view; the one on this object when unset.
    Ref<ScrollRect> scrollRect;
    // Extra room around the view, in the viewport's units.
    Vector2 margin{0, 0};

    // Re-evaluates every item now (the view scrolled by a zero offset).
    void Occlude();
    bool initialized() const { return initialized_; }

    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();
    bool initialized_ = false;
    ListenerId listener_ = 0;
    Ref<ScrollRect> subscribed_;
};

} // namespace engine
