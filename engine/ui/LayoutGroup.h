/*
 * Shares one measuring and placing scheme between rows, columns and grids. The base class holds
 * the padding, the alignment and the totals per axis, which it reports to outer layouts through
 * the LayoutInput getters. Derived classes fill those totals in their Calculate methods and move
 * children in their SetLayout methods. The horizontal pair should run before the vertical pair,
 * because a flexible grid works out its rows from the width already set.
 */
#pragma once
// Layout groups place and size the active children of their rectangle:
// in a row, in a column, or in a grid of equal cells. Padding insets the
// area, spacing separates children, child alignment places the block when
// the children do not fill it. Children that ignore layout are left alone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Insets in the rectangle's own units; the sums are what both edges of one axis take away from the
// children's space.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Base of the groups: it can be measured by a parent layout and can arrange its own children, so
// groups can be nested.
class LayoutGroup : public Component, public LayoutInput, public LayoutController {
public:
    const Padding& padding() const { return padding_; }
    void SetPadding(Padding p);
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a);

    // The getters return what the last measuring stored and compute nothing, so they lag behind a
    // change until the next measuring.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    RectTransform* rectTransform() const;
    // The children this group arranges, in order.
    std::vector<RectTransform*> rectChildren() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Derived classes report their totals through this, with padding already included.
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos);
    static void Dirty();

    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    // Index 0 is horizontal and 1 is vertical; all are zero until the first measuring.
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Does the work for both directions; the isVertical argument tells the shared methods which axis
// is the stacking one.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    bool childForceExpandWidth() const { return expand_[0]; }
    bool childForceExpandHeight() const { return expand_[1]; }
    void SetChildControlSize(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int axis, float* min, float* preferred, float* flexible) const;
    float spacing_ = 0;
    // Whether the group sets the child's size, by axis. When off, the child keeps its size and is
    // only positioned.
    bool control_[2] = {true, true};
    // Whether each child gets a flexible weight of at least 1 on that axis. On by default, so
    // children spread over spare space instead of being aligned as a block.
    bool expand_[2] = {true, true};
};

// Stacks along axis 0, so widths add up and the tallest child sets the height.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Stacks along axis 1, so heights add up and the widest child sets the width.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// The order matters: the grid takes the side from the value modulo 2 and the top or bottom from
// the value divided by 2.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
// The direction filled first; Horizontal completes a row before starting the next.
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Gives every child the same cell size and ignores the sizes the children ask for.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s);
    GridCorner startCorner() const { return corner_; }
    void SetStartCorner(GridCorner c);
    GridAxis startAxis() const { return axis_; }
    void SetStartAxis(GridAxis a);
    GridConstraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    void SetConstraint(GridConstraint c, int count = 2);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    GridCorner corner_ = GridCorner::UpperLeft;
    GridAxis axis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    // Columns or rows, depending on the constraint, and unused when it is Flexible. SetConstraint
    // keeps it at 1 or more.
    int constraintCount_ = 2;
};

} // namespace engine
