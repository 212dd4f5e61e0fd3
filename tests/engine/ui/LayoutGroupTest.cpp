/*
 * Checks where layout groups put their children and how large they make them, with results worked
 * out by hand from padding, spacing and preferred sizes. A test builds a parent with a group, adds
 * children, runs the layout and reads the outcome through Span, which measures from the parent's
 * top left corner whatever the pivots are. Changing a setting does not give the numbers to read by
 * itself: UpdateLayout, or the fitter's RebuildImmediate, comes between the change and the checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Span's result is a pair, not a point: x is the offset from the parent's left or top edge, y the
// size along the same axis.
class LayoutGroupTest : public UiFixture {
protected:
    // Left edge and width of a child in its parent's space.
    static Vector2 Span(RectTransform* child, int axis)
    {
        // rect() is relative to its own pivot, so the child's local position is added and the
        // parent's near edge subtracted. In a 1000 wide parent with a centred pivot, a 100 wide
        // child at local x -440 gives -440 - 50 + 500 = 10.
        RectTransform* parent = child->parentRect();
        Vector3 lp = child->localPosition();
        engine::Rect r = child->rect();
        engine::Rect pr = parent->rect();
        if (axis == 0) return {lp.x + r.x - pr.x, r.width};
        return {pr.yMax() - (lp.y + r.yMax()), r.height};  // from the top edge
    }
    // Makes one 50 high child per width, with the same numbers in its rectangle and in its
    // LayoutElement's preferred size.
    std::vector<RectTransform*> Children(RectTransform* parent, std::vector<float> widths)
    {
        std::vector<RectTransform*> out;
        for (float w : widths) {
            RectTransform* c = Rect("Child", parent, {}, {w, 50});
            auto* le = c->gameObject()->AddComponent<LayoutElement>();
            le->SetPreferredWidth(w);
            le->SetPreferredHeight(50);
            out.push_back(c);
        }
        return out;
    }
};

TEST_F(LayoutGroupTest, HorizontalSpacingPaddingAndAlignment)
{
    RectTransform* row = Rect("Row", root, {}, {1000, 200});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    group->SetPadding({10, 20, 5, 5});
    group->SetSpacing(15);
    // With expansion on, the children would take up the free room and alignment would have nothing
    // to shift.
    group->SetChildForceExpand(false, false);
    auto kids = Children(row, {100, 200, 300});
    struct Case {
        TextAnchor align;
        float firstX;
        float top;
    };
    // Free room: 1000 - 30 padding - 630 content = 340; height 200 - 10 - 50 = 140.
    const Case cases[] = {{TextAnchor::UpperLeft, 10, 5}, {TextAnchor::MiddleCenter, 180, 75}, {TextAnchor::LowerRight, 350, 145}};
    // Alignment hands out none, half or all of the free room before the first child: 10 + 0, 10 +
    // 170 and 10 + 340 across, 5 + 0, 5 + 70 and 5 + 140 down.
    for (const auto& c : cases) {
        group->SetChildAlignment(c.align);
        ui().UpdateLayout();
        EXPECT_NEAR(Span(kids[0], 0).x, c.firstX, 1e-3f);
        // Later children follow by the widths and gaps before them: 100 + 15 = 115, then 115 + 200
        // + 15 = 330.
        EXPECT_NEAR(Span(kids[1], 0).x, c.firstX + 115, 1e-3f);
        EXPECT_NEAR(Span(kids[2], 0).x, c.firstX + 330, 1e-3f);
        EXPECT_NEAR(Span(kids[2], 1).x, c.top, 1e-3f);
    }
    // 600 of children, two gaps of 15 and 30 of padding; the row's actual width of 1000 plays no
    // part.
    EXPECT_NEAR(group->preferredWidth(), 660, 1e-3f);

    // Expanding shares the surplus equally; controlling the height stretches the children.
    group->SetChildForceExpand(true, true);
    ui().UpdateLayout();
    EXPECT_NEAR(Span(kids[0], 0).y, 100 + 340 / 3.0f, 1e-2f);
    // The full 200 less 5 of padding at the top and at the bottom.
    EXPECT_NEAR(Span(kids[2], 1).y, 190, 1e-3f);

    // Inactive and ignoring children take no room.
    kids[1]->gameObject()->SetActive(false);
    kids[2]->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    group->SetChildForceExpand(false, false);
    ui().UpdateLayout();
    // Only the first child counts: 100 + 30 of padding. Gaps belong between counted children, so
    // none is left.
    EXPECT_NEAR(group->preferredWidth(), 130, 1e-3f);
}

TEST_F(LayoutGroupTest, VerticalShrinksTowardMinimumWhenShort)
{
    RectTransform* column = Rect("Column", root, {}, {300, 150});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Width expands, height does not, so heights come only from the minimum and preferred values
    // below.
    group->SetChildForceExpand(true, false);
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 2; ++i) {
        RectTransform* c = Rect("Child", column);
        auto* le = c->gameObject()->AddComponent<LayoutElement>();
        le->SetMinHeight(50);
        le->SetPreferredHeight(100);
        kids.push_back(c);
    }
    ui().UpdateLayout();
    // 150 lies halfway between the minimum total (100) and the preferred (200).
    EXPECT_NEAR(Span(kids[0], 1).y, 75, 1e-3f);
    // The first child's height of 50 + 0.5 * (100 - 50) = 75 is where the second starts, as no
    // spacing is set.
    EXPECT_NEAR(Span(kids[1], 1).x, 75, 1e-3f);
    EXPECT_NEAR(Span(kids[0], 0).y, 300, 1e-3f);  // width controlled and expanded: full width
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner)
{
    RectTransform* grid = Rect("Grid", root, {}, {350, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 20});
    g->SetConstraint(GridConstraint::FixedColumnCount, 3);
    std::vector<RectTransform*> cells;
    // The 10 x 10 size is deliberately unlike the cell size; the width check below shows that the
    // grid replaces it.
    for (int i = 0; i < 5; ++i) cells.push_back(Rect("Cell", grid, {}, {10, 10}));
    ui().UpdateLayout();
    EXPECT_NEAR(Span(cells[0], 0).x, 0, 1e-3f);
    // Third column: two steps of 100 + 10.
    EXPECT_NEAR(Span(cells[2], 0).x, 220, 1e-3f);
    // The fourth cell opens the second row, one step of 50 + 20 down.
    EXPECT_NEAR(Span(cells[3], 1).x, 70, 1e-3f);
    EXPECT_NEAR(Span(cells[4], 0).y, 100, 1e-3f);
    // Five cells in three columns need two rows: 2 * 50 + 20.
    EXPECT_NEAR(g->preferredHeight(), 120, 1e-3f);
    g->SetStartCorner(GridCorner::UpperRight);
    ui().UpdateLayout();
    // The columns are mirrored within the 320 units they fill (3 * 100 + 2 * 10), not pushed to
    // the grid's edge at 350, so the first cell takes the place the third had.
    EXPECT_NEAR(Span(cells[0], 0).x, 220, 1e-3f);
}

TEST_F(LayoutGroupTest, BubbleFitsItsTextUpToACappedWidth)
{
    // A speech bubble: fitter + horizontal group with padding around a text whose
    // layout element caps its width.
    RectTransform* bubble = Rect("Bubble", root);
    auto* group = bubble->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({20, 20, 10, 10});
    auto* fitter = bubble->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    RectTransform* label = Rect("Text", bubble);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Hi");
    // Lays the bubble out at once, so its rectangle can be read without stepping a frame.
    fitter->RebuildImmediate();
    const float shortWidth = bubble->rect().width;
    EXPECT_NEAR(shortWidth, text->preferredWidth() + 40, 1e-2f);
    EXPECT_NEAR(bubble->rect().height, text->preferredHeight() + 20, 1e-2f);

    text->SetText("Am I hear? The auction starts in five seconds, get ready to bid");
    auto* cap = label->gameObject()->AddComponent<LayoutElement>();
    // This takes precedence over the longer width the text itself would ask for: 400 + 40 of
    // padding gives 440.
    cap->SetPreferredWidth(400);
    fitter->RebuildImmediate();
    EXPECT_NEAR(bubble->rect().width, 440, 1e-2f);
    EXPECT_GT(text->layout().lines.size(), 1u);
    // The height has to come from the text as wrapped at 400 units, so the width must be settled
    // before the height is worked out.
    EXPECT_NEAR(bubble->rect().height, text->layout().height + 20, 1e-2f);
}

} // namespace
