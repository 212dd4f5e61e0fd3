/*
 * Checks the easing curves as plain functions of progress from 0 to 1, with no engine running. The
 * table of names and functions serves two tests: one goes through it for the end points, the other
 * uses its order to know which function the selector must return. The tests between them compare
 * single values with the known formulas and sample the curves for how far they leave the range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/animation/Easing.h"

namespace {

struct Named {
    const char* name;
    float (*fn)(float);
};

// The order is relied on: directions In, Out, InOut, and within each the families Sine, Back,
// Elastic, Bounce. A new curve must keep this grid, or the selector test compares with the wrong
// entry.
const std::vector<Named> kCurves = {
    {"InSine", &EasingIn::InSine},          {"InBack", &EasingIn::InBack},
    {"InElastic", &EasingIn::InElastic},    {"InBounce", &EasingIn::InBounce},
    {"OutSine", &EasingOut::OutSine},       {"OutBack", &EasingOut::OutBack},
    {"OutElastic", &EasingOut::OutElastic}, {"OutBounce", &EasingOut::OutBounce},
    {"InOutSine", &EasingInOut::InOutSine}, {"InOutBack", &EasingInOut::InOutBack},
    {"InOutElastic", &EasingInOut::InOutElastic}, {"InOutBounce", &EasingInOut::InOutBounce},
};

} // namespace

TEST(EasingTest, EveryCurveIsExactlyZeroAtZeroAndOneAtOne)
{
    for (const Named& c : kCurves) {
        // Compared exactly, without a tolerance, so that rounding in a formula cannot leave an
        // animation just short of its start or end value.
        EXPECT_EQ(c.fn(0.0f), 0.0f) << c.name;
        EXPECT_EQ(c.fn(1.0f), 1.0f) << c.name;
    }
    EXPECT_EQ(Easing::Default(0.37f), 0.37f);
}

TEST(EasingTest, CurvesMatchTheirFormulasInsideThePass)
{
    struct Case {
        float (*fn)(float);
        float x;
        float expected;
    };
    // The bounce rows hang together: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and InOutBounce
    // at 0.25 is half of that, 0.1171875.
    const std::vector<Case> cases = {
        {&EasingOut::OutBounce, 0.5f, 0.765625f},   // exactly
        {&EasingOut::OutBounce, 0.2f, 0.3025f},      // first arc
        {&EasingOut::OutBounce, 0.8f, 0.94f},        // third arc
        {&EasingOut::OutBounce, 0.95f, 0.98453125f}, // last arc
        {&EasingIn::InBounce, 0.5f, 0.234375f},
        {&EasingInOut::InOutBounce, 0.25f, 0.1171875f},
        {&EasingInOut::InOutBounce, 0.75f, 0.8828125f},
        {&EasingOut::OutSine, 0.5f, 0.70710677f},
        {&EasingIn::InSine, 0.5f, 0.29289322f},
        {&EasingInOut::InOutSine, 0.5f, 0.5f},
        {&EasingIn::InBack, 0.5f, -0.0876975f},
        {&EasingOut::OutBack, 0.5f, 1.0876975f},
        {&EasingInOut::InOutBack, 0.25f, -0.0996818f},
        {&EasingInOut::InOutBack, 0.75f, 1.0996818f},
        {&EasingOut::OutElastic, 0.5f, 1.015625f},
        {&EasingIn::InElastic, 0.5f, -0.015625f},
        {&EasingInOut::InOutElastic, 0.5f, 0.5f},
        {&EasingInOut::InOutElastic, 0.25f, 0.0119694f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.fn(c.x), c.expected, 2e-6f) << "x = " << c.x;
}

TEST(EasingTest, BackDipsAndOvershootsAndElasticLeavesTheRangeOnBothSides)
{
    float inBackMin = 0, outBackMax = 0, elasticMin = 0, elasticMax = 0;
    for (int i = 1; i < 100; ++i) {
        const float x = i / 100.0f;
        inBackMin = std::min(inBackMin, EasingIn::InBack(x));
        outBackMax = std::max(outBackMax, EasingOut::OutBack(x));
        for (float v : {EasingIn::InElastic(x), EasingOut::OutElastic(x), EasingInOut::InOutElastic(x)}) {
            elasticMin = std::min(elasticMin, v);
            elasticMax = std::max(elasticMax, v);
        }
    }
    // The dip is deepest near x = 0.42, at about -0.1. At x = 0.5 it is only -0.0877, so the limit
    // needs the fine sampling above.
    EXPECT_LT(inBackMin, -0.09f);
    EXPECT_GT(outBackMax, 1.09f);
    EXPECT_LT(elasticMin, -0.01f);
    EXPECT_GT(elasticMax, 1.01f);
}

TEST(EasingTest, SelectorPicksByDirectionAndFamilyAndFallsBackToLinear)
{
    const Ease eases[] = {Ease::In, Ease::Out, Ease::InOut};
    const With withs[] = {With::Sine, With::Back, With::Elastic, With::Bounce};
    for (int e = 0; e < 3; ++e)
        for (int w = 0; w < 4; ++w) {
            auto fn = Easing::GetEasingMethod(eases[e], withs[w]);
            // For example InOut with Back gives 2 * 4 + 1 = 9, the InOutBack entry.
            const Named& expected = kCurves[static_cast<size_t>(e * 4 + w)];
            for (float x : {0.1f, 0.3f, 0.6f, 0.85f}) EXPECT_EQ(fn(x), expected.fn(x)) << expected.name << " " << x;
        }
    // One value outside its enum is enough for the linear fallback, whether it is the direction,
    // the family or both.
    for (auto fn : {Easing::GetEasingMethod(static_cast<Ease>(3), With::Back),
                    Easing::GetEasingMethod(Ease::Out, static_cast<With>(-1)),
                    Easing::GetEasingMethod(static_cast<Ease>(9), static_cast<With>(9))})
        for (float x : {0.1f, 0.3f, 0.6f, 0.85f}) EXPECT_EQ(fn(x), x);
}
