/*
 * Measures and places children one axis at a time, with axis 0 horizontal and axis 1 vertical
 * throughout. Measuring combines the children's sizes and stores the totals, padding included;
 * placing then turns the rectangle's current size into a position for each child. Rows and columns
 * read the stored totals back while placing, so each axis must be measured before it is placed.
 * The grid works from the rectangle's size instead and gives its cells their final positions in
 * the vertical pass. Setters store a value and mark the layout dirty, and place no child
 * themselves.
 */
#include "engine/ui/LayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

// ---- LayoutGroup ---------------------------------------------------------------

void LayoutGroup::Dirty() { UiSystem::MarkLayoutDirty(); }

// Marks the layout dirty even if the padding is the same as before, as there is no comparison
// here.
void LayoutGroup::SetPadding(Padding p)
{
    padding_ = p;
    Dirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a)
{
    alignment_ = a;
    Dirty();
}

void LayoutGroup::OnEnable() { Dirty(); }
void LayoutGroup::OnDisable() { Dirty(); }

// Null when there is no game object or its transform is not a RectTransform, so callers check
// before use.
RectTransform* LayoutGroup::rectTransform() const
{
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

// Builds a fresh list on each call, in the order of the game object's children. Both measuring and
// placing go through it, so a child skipped here takes up no space and no spacing either.
std::vector<RectTransform*> LayoutGroup::rectChildren() const
{
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    for (const auto& ch : gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = dynamic_cast<RectTransform*>(ch->transform());
        if (rt && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the anchor as a cell of a 3 by 3 table, row by row, and gives 0, 0.5 or 1. Value 5 is
// column 2 of row 1, so 1 horizontally and 0.5 vertically. Reordering the enum would break this.
float LayoutGroup::AlignmentOnAxis(int axis) const
{
    const int a = static_cast<int>(alignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Takes the space without padding because it adds the padding itself. With a width of 300, padding
// of 10 on each side, content of 200 and centre alignment, the surplus is 80 and the start is 10 +
// 40 = 50. Content too large makes the surplus negative, so centred content sticks out on both
// sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    RectTransform* rt = rectTransform();
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rt ? AxisOf(rt->rect().size(), axis) : 0;
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

// Measures from the left or top edge, so positions grow to the right and downwards.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size)
{
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

// Passes the child's own sizeDelta back as the size, so that only the position is meant to change.
void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos)
{
    SetChildAlongAxis(child, axis, pos, AxisOf(child->sizeDelta(), axis));
}

// ---- horizontal and vertical ------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s)
{
    spacing_ = s;
    Dirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height)
{
    control_[0] = width;
    control_[1] = height;
    Dirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height)
{
    expand_[0] = width;
    expand_[1] = height;
    Dirty();
}

// Measuring and placing both ask here, which keeps the totals in step with the sizes handed out
// later. A child whose size is not controlled counts with its sizeDelta as both minimum and
// preferred.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float* min, float* preferred,
                                                 float* flexible) const
{
    if (control_[axis]) {
        *min = LayoutUtility::GetMinSize(child, axis);
        *preferred = LayoutUtility::GetPreferredSize(child, axis);
        *flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        *min = AxisOf(child->sizeDelta(), axis);
        *preferred = *min;
        *flexible = 0;
    }
    // Force expand raises the weight to at least 1, so a child with no flexible size still shares
    // the surplus; a weight of 3 stays 3.
    if (expand_[axis]) *flexible = std::max(*flexible, 1.0f);
}

// Adds the children up along the direction they are stacked in, and takes the largest child across
// it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: the width of a column or the height
    // of a row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, &min, &preferred, &flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added a gap after itself, but the last has none. Three children of 50 with
    // spacing 10 make 180, less 10 is 170, plus padding. An empty group added no gap, so nothing
    // is taken off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below minimum, so the range that SetChildrenAlongAxis
    // interpolates over is not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals that CalcAlongAxis stored for the same axis and children; stale totals would
// give wrong shares.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = AxisOf(rt->rect().size(), axis);
    const bool controlSize = control_[axis];
    const float alignmentOnAxis = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    const auto children = rectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, &min, &preferred, &flexible);
            // A flexible child fills the inner size, others stop at preferred, and none goes below
            // its minimum. With 100 inside, minimum 20 and preferred 60, the result is 60, or 100
            // if flexible.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its cell: a child of 60 in a cell
                // of 100 starts 20 in when centred.
                const float offsetInCell = (required - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildPositionAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // Surplus goes either to alignment or to the children. With no flexible weight the whole
        // block shifts, and the padding comes off first because StartOffset adds it again.
        // Otherwise each unit of weight gets an equal part: 100 spare over a total weight of 2
        // gives 50 each.
        if (totalFlexible_[axis] == 0)
            pos = StartOffset(axis, totalPreferred_[axis] - combinedPadding);
        else
            flexibleMultiplier = surplus / totalFlexible_[axis];
    }
    // Says how far all children move from minimum towards preferred. A size of 150 between totals
    // of 100 and 200 gives 0.5. Below the minimum it stays 0, so children keep their minimum and
    // run past the edge. The test for equal totals avoids dividing by zero.
    float minMaxLerp = 0;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, &min, &preferred, &flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildPositionAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child still takes
        // up its whole share.
        pos += childSize + spacing_;
    }
}

// ---- grid -----------------------------------------------------------------------

void GridLayoutGroup::SetCellSize(Vector2 s)
{
    cellSize_ = s;
    Dirty();
}

void GridLayoutGroup::SetSpacing(Vector2 s)
{
    spacing_ = s;
    Dirty();
}

void GridLayoutGroup::SetStartCorner(GridCorner c)
{
    corner_ = c;
    Dirty();
}

void GridLayoutGroup::SetStartAxis(GridAxis a)
{
    axis_ = a;
    Dirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint c, int count)
{
    constraint_ = c;
    // The count is used as a divisor later, so it is kept at 1 or more.
    constraintCount_ = std::max(1, count);
    Dirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    const int count = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        // Rounds up so that a part-filled column counts: 7 children in 3 rows need 3 columns. The
        // small subtraction keeps float error from adding a column to an exact division.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // Can shrink to one column but prefers a roughly square block: 10 children ask for 4
        // columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float step = cellSize_.x + spacing_.x;
    SetLayoutInputForAxis(padding_.horizontal() + step * static_cast<float>(minColumns) - spacing_.x,
                          padding_.horizontal() + step * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

// In flexible mode this reads the rectangle's current width, so the width must be settled before
// this runs.
void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0;
        // One spacing is added because the last column has no gap after it: a width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. At least one column is kept
        // however narrow the width.
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace = padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions once the heights are known.
        for (RectTransform* child : children) {
            child->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, cellSize_.x);
            child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 0, cellSize_.y);
        }
        // The cells all sit at the top left corner until the vertical pass spreads them out.
        return;
    }
    RectTransform* rt = rectTransform();
    // An empty grid must stop here, since the clamps below need an upper bound of at least 1.
    if (!rt || count == 0) return;
    const float width = rt->rect().width, height = rt->rect().height;
    int cellCountX = 1, cellCountY = 1;
    // A fixed count sets one direction and the children fill the other: 7 children in 3 columns
    // give 2 full rows and 1 more for the remainder.
    if (constraint_ == GridConstraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would break the division, so the number of cells counts as
        // unlimited; the clamps below bring it back to what the children need.
        cellCountX = cellSize_.x + spacing_.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                   (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((height - padding_.vertical() + spacing_.y + 0.001f) /
                                                                   (cellSize_.y + spacing_.y))));
    }
    // Relies on the order of GridCorner: odd values are on the right, values from 2 up are at the
    // bottom.
    const int cornerX = static_cast<int>(corner_) % 2, cornerY = static_cast<int>(corner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // Limits the block to cells in use, so alignment ignores empty columns or rows. Two children
    // with room for five columns are aligned as a block two wide.
    if (axis_ == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1,
                             static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1,
                             static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (axis_ == GridAxis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used block, so with 3 columns the first child lands in
        // column 2 when starting from the right.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
    }
}

} // namespace engine
