/*
 * Checks how animated numbers turn into label text: the whole part is shown, placeholders are
 * filled in, and the last text is the target. The tests run animations through a host on the
 * label's own object, or call the by-progress writers directly, which need no routine or frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animation/AnimateTMProUGuiExtensions.h"

using namespace engine;

namespace {

struct Host : Component {};

class AnimateTMProUGuiExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        go = GameObject::CreateWith<RectTransform>("Counter");
        host = go->AddComponent<Host>();
        label = go->AddComponent<Text>();
    }
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
    Text* label = nullptr;
};

} // namespace

TEST_F(AnimateTMProUGuiExtensionsTest, CountingToAThousandShowsTheWholePartAndEndsOnTheTarget)
{
    engine.Step(0.9997);  // the first advance adds this frame: the next write is at 99.97 %
    auto anim = AnimateTMProUGuiExtensions::AnimateFormatted(label, 1, 0, 1000, "${0}");
    std::vector<std::string> shown;
    // The action runs after the write of the same advance, so it reads the new text. At 99.97 %
    // the value is 999.7, and rounding would show $1000 too early.
    anim->AddEveryFrameAction([&](float) { shown.push_back(label->text()); });
    RoutineHandle h = host->StartRoutine(anim->Run());
    while (h.IsRunning()) engine.Step(0.5);
    EXPECT_EQ(shown, (std::vector<std::string>{"$0", "$999", "$1000"}));
}

TEST_F(AnimateTMProUGuiExtensionsTest, WritesByProgressTruncateTowardZero)
{
    struct Case {
        float progress, from, to;
        const char* text;
    };
    // Progress isn't clamped, so 1.5 of 0 to 10 gives 15. Half of -3 is -1.5 and loses its
    // fraction to become -1, and a value too large for a 32-bit int shows the largest one.
    const Case cases[] = {
        {0.5f, 0, 3, "1"}, {0.5f, 0, -3, "-1"}, {1, 10, 20, "20"}, {1.5f, 0, 10, "15"}, {0, 3e10f, 0, "2147483647"},
    };
    for (const Case& c : cases) {
        AnimateTMProUGuiExtensions::ChangeTextByProgress(label, c.progress, c.from, c.to);
        EXPECT_EQ(label->text(), c.text);
    }
    AnimateTMProUGuiExtensions::ChangeFormattedTextByProgress(label, 0.25f, 0, 100, "+{0} xp {1}");
    EXPECT_EQ(label->text(), "+25 xp {1}");  // a placeholder without an argument stays as written
}

TEST_F(AnimateTMProUGuiExtensionsTest, PlainCounterAndColourStartWhereTheyAreTold)
{
    engine.Step(0.25);
    label->SetColor(Color::white());
    auto count = AnimateTMProUGuiExtensions::Animate(label, 0.5f, 7.9f, 2);
    auto colour = AnimateTMProUGuiExtensions::AnimateColor(label, 0.5f, Color::black());
    RoutineHandle a = host->StartRoutine(count->Run());
    EXPECT_EQ(label->text(), "7");
    RoutineHandle b = host->StartRoutine(colour->Run());
    EXPECT_EQ(label->GetColor(), Color::white());
    while (a.IsRunning() || b.IsRunning()) engine.Step(0.25);
    EXPECT_EQ(label->text(), "2");
    EXPECT_EQ(label->GetColor(), Color::black());
}
