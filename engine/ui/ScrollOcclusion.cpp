/*
 * Switches the children of a scroll view's content on or off by comparing their bounds with the
 * view's. Occlude does the work, from Start and then from each scroll event; it calls Initialize
 * first, which settles the layout once and subscribes to the scroll view.
 */
#include "engine/ui/ScrollOcclusion.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ScrollOcclusion::Start() { Occlude(); }

void ScrollOcclusion::OnDestroy()
{
    // subscribed_ is the view that holds the listener; the public scrollRect may have been changed
    // since.
    if (ScrollRect* s = subscribed_.get()) s->onValueChanged.RemoveListener(listener_);
}

void ScrollOcclusion::Initialize()
{
    if (initialized_) return;
    if (!scrollRect) scrollRect = Ref<ScrollRect>(GetComponent<ScrollRect>());
    ScrollRect* s = scrollRect.get();
    // initialized_ stays false here, so the next Occlude tries again once there is a view with
    // content.
    if (!s || !s->content) return;
    initialized_ = true;
    RectTransform* content = s->content.get();
    // The layout has to run before the group and fitter are switched off, because the items keep
    // the positions it gives them.
    UiSystem::Get().UpdateLayout();
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    if (auto* group = content->gameObject()->GetComponent<LayoutGroup>()) group->SetEnabled(false);
    if (auto* fitter = content->gameObject()->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
    Ref<ScrollOcclusion> self(this);
    listener_ = s->onValueChanged.AddListener([self](Vector2) {
        if (ScrollOcclusion* o = self.get()) o->Occlude();
    });
    subscribed_ = scrollRect;
}

void ScrollOcclusion::Occlude()
{
    Initialize();
    ScrollRect* s = scrollRect.get();
    if (!s || !s->content) return;
    RectTransform* view = s->viewRect();
    if (!view) return;
    Rect vr = view->rect();
    const Vector2 mnView = vr.min() - margin, mxView = vr.max() + margin;
    const Matrix4x4 toView = view->worldToLocalMatrix();
    for (const auto& child : s->content->gameObject()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child->transform());
        if (!rt) continue;
        // Starts inverted, so the first corner sets both ends.
        Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx = -mn;
        for (const auto& w : rt->worldCorners()) {
            Vector3 p = toView.MultiplyPoint3x4(w);
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
        // Overlap on both axes, touching included: a view from -50 to 50 with margin 10 keeps an
        // item starting at 55 and drops one starting at 61.
        const bool visible = mx.x >= mnView.x && mn.x <= mxView.x && mx.y >= mnView.y && mn.y <= mxView.y;
        if (child->activeSelf() != visible) child->SetActive(visible);
    }
}

} // namespace engine
