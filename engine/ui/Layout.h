#pragma once
// The two sides of automatic layout. Components that know their natural size
// (text, images, layout groups, LayoutElement) report it as a LayoutInput;
// components that size rectangles (layout groups size their children, content
// size fitters their own rectangle) are LayoutControllers. A rebuild first
// gathers widths bottom-up and applies them top-down, then does the same for
// heights, so a wrapped text's height follows the width it was given.

namespace engine {

class RectTransform;

class LayoutInput {
public:
    virtual ~LayoutInput() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value means "no opinion".
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Higher priorities win; a LayoutElement has 1, everything else 0.
    virtual int layoutPriority() const { return 0; }
    // Layout groups leave a rectangle alone when one of its inputs says so.
    virtual bool ignoresLayout() const { return false; }
};

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Sizes its own rectangle (runs before the controllers that size children).
    virtual bool controlsOwnSize() const { return false; }
};

namespace LayoutUtility {
// The values a layout group reads for a rectangle; axis 0 width, 1 height.
float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
bool IgnoresLayout(const RectTransform* rect);
} // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the whole layout of the subtree now (widths, then heights).
void ForceRebuildLayoutImmediate(RectTransform* root);
} // namespace LayoutRebuilder

} // namespace engine
