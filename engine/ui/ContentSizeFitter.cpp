/*
 * Resizes the rectangle, one axis at a time, to the size LayoutUtility reports. Changing a fit
 * mode or switching the component on or off just marks the layout dirty; the sizes change when a
 * layout pass calls the setters.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* ContentSizeFitter::rectTransform() const
{
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void ContentSizeFitter::SetHorizontalFit(FitMode m)
{
    fit_[0] = m;
    UiSystem::MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m)
{
    fit_[1] = m;
    UiSystem::MarkLayoutDirty();
}

void ContentSizeFitter::OnEnable() { UiSystem::MarkLayoutDirty(); }
void ContentSizeFitter::OnDisable() { UiSystem::MarkLayoutDirty(); }

void ContentSizeFitter::Fit(int axis)
{
    RectTransform* rt = rectTransform();
    // An unconstrained axis is not written, so its size stays as set elsewhere.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::RebuildImmediate() { LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform()); }

} // namespace engine
