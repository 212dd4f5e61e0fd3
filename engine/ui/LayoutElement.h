#pragma once
// Overrides the sizes a rectangle reports to layout groups. Values below zero
// leave the other components' values in force; ignoreLayout takes the
// rectangle out of its parent's layout.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class LayoutElement : public Component, public LayoutInput {
public:
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }
    bool ignoresLayout() const override { return ignoreLayout_; }

    void SetMinWidth(float v) { Change(minWidth_, v); }
    void SetMinHeight(float v) { Change(minHeight_, v); }
    void SetPreferredWidth(float v) { Change(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Change(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Change(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Change(flexibleHeight_, v); }
    void SetLayoutPriority(int p);
    void SetIgnoreLayout(bool on);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Change(float& field, float v);
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int priority_ = 1;
    bool ignoreLayout_ = false;
};

} // namespace engine
