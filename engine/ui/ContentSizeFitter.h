#pragma once
// Sizes its own rectangle to the minimum or preferred size of its content
// (a text, or a layout group on the same object), per axis.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public LayoutController {
public:
    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);

    // Lays out this rectangle and its content now, not at the end of the frame.
    void RebuildImmediate();

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsOwnSize() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    RectTransform* rectTransform() const;
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine
