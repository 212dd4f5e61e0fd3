/*
 * Evaluates small hand-built curves and compares the results with values worked out by hand. Keys
 * carry a time, a value and two tangents; the factories and AddKey build the same kind of curve,
 * and Evaluate reads it inside, between and outside the keys. Each test makes its own curves, so
 * the tests share no state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationCurve.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, EvaluatesKnownTimes)
{
    // The arguments run start time, start value, end time, end value. The slope here is 10 / 2 =
    // 5, so time 0.5 gives 2.5.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    // Flat tangents at both ends reduce the curve to 3s² - 2s³: s = 0.25 gives 0.1875 - 0.03125 =
    // 0.15625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Slope 3 out of the first key, -3 into the second: h10 and h11 at s = 0.5 give 3*0.125 + 3*0.125.
    const AnimationCurve hump({Keyframe(0, 0, 0, 3), Keyframe(1, 0, -3, 0)});
    // The segments differ in length, so time must be scaled to the segment. Time 2 is halfway from
    // 1 to 3, and flat tangents give the mean of 1 and -1, which is 0.
    const AnimationCurve three({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0), Keyframe(3, -1, 0, 0)});
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float time, value;
    };
    const Case cases[] = {
        {"linear start", linear, 0, 0},       {"linear middle", linear, 0.5f, 2.5f},
        {"linear end", linear, 2, 10},        {"ease quarter", ease, 0.25f, 0.15625f},
        {"ease middle", ease, 0.5f, 0.5f},    {"ease three quarters", ease, 0.75f, 0.84375f},
        {"hump middle", hump, 0.5f, 0.75f},   {"hump quarter", hump, 0.25f, 0.5625f},
        {"second segment", three, 2, 0},      {"on a middle key", three, 1, 1},
        {"before the first", linear, -1, 0},  {"after the last", linear, 5, 10},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, WrapModesRepeatOutsideTheKeys)
{
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 4);  // 2 s long, starting at 1 s
    struct Case {
        CurveWrap wrap;
        float time, value;
    };
    // Times are folded relative to the first key, not to zero. Loop at 4 is 3 s in, which folds to
    // 1 s and value 2; PingPong at 3.5 is 2.5 s in, which runs back to 1.5 s and value 3.
    const Case cases[] = {
        {CurveWrap::Clamp, 4, 4},      {CurveWrap::Clamp, 0, 0},      {CurveWrap::Loop, 4, 2},
        {CurveWrap::Loop, 5.5f, 1},    {CurveWrap::Loop, 0, 2},       {CurveWrap::PingPong, 4, 2},
        {CurveWrap::PingPong, 3.5f, 3}, {CurveWrap::PingPong, 5.5f, 1},
    };
    for (const Case& k : cases) {
        c.preWrap = c.postWrap = k.wrap;
        EXPECT_NEAR(c.Evaluate(k.time), k.value, 1e-5f) << static_cast<int>(k.wrap) << " at " << k.time;
    }
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey)
{
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndDegenerateCurvesAreFlat)
{
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(3), 0.0f);
    c.AddKey(2, 20);
    EXPECT_EQ(c.Evaluate(-5), 20.0f);  // one key: its value everywhere
    // AddKey returns the index where the key landed: time 1 sorts before the existing key at 2.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(1, 11), 0);  // same time replaces
    ASSERT_EQ(c.length(), 2u);
    EXPECT_EQ(c.keys()[0].value, 11.0f);
    EXPECT_EQ(c.startTime(), 1.0f);
    EXPECT_EQ(c.endTime(), 2.0f);
}

} // namespace
