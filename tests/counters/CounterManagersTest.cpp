/*
 * Checks how the money and energy counters change the stored player numbers and how the displays
 * on screen follow them. Each test builds its own CounterHub, sets the stored number directly and
 * then calls AddValue on a manager. The stored number changes within that call, while the money
 * text catches up only as h.Run lets game time pass.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/counters/CounterHub.h"

TEST(CounterManagers, AddsClampOnlyWhenAskedAndSaturateAtThe32BitLimits)
{
    struct Case {
        const char* what;
        int stored, add;
        bool canBeMore;
        int expected;
    };
    // The clamped rows are bounded by 0 and by the MaxValue of 40 set below: 30 - 50 ends at 0 and
    // 30 + 25 at 40. In the last row INT_MAX + INT_MIN is -1, which the clamp lifts to 0.
    const Case cases[] = {
        {"-50 clamped", 30, -50, false, 0},
        {"+25 clamped", 30, 25, false, 40},
        {"+25 unclamped", 30, 25, true, 55},
        {"-50 unclamped", 30, -50, true, -20},
        {"past the top", INT_MAX - 5, 100, true, INT_MAX},
        {"past the bottom", INT_MIN + 5, -100, true, INT_MIN},
        {"clamped from far above", INT_MAX, INT_MIN, false, 0},
    };
    CounterHub h;
    h.money->MaxValue = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.player().MoneyCount = c.stored;
        h.money->AddValue(c.add, c.canBeMore, false, 0);
        EXPECT_EQ(h.player().MoneyCount, c.expected);
    }
}

TEST(CounterManagers, DoIHaveEnoughTakesTheNegatedCostAndEveryAddSaves)
{
    CounterHub h;
    h.player().MoneyCount = 100;
    EXPECT_TRUE(h.money->DoIHaveEnough(-100));
    EXPECT_TRUE(h.money->DoIHaveEnough(0));
    h.player().MoneyCount = 99;
    EXPECT_FALSE(h.money->DoIHaveEnough(-100));
    // In 32 bits INT_MIN + INT_MIN would wrap to 0, and a sum of 0 counts as enough, as 100 - 100
    // did above.
    h.player().MoneyCount = INT_MIN;
    EXPECT_FALSE(h.money->DoIHaveEnough(INT_MIN));  // no wrap to a positive sum

    // Saves are compared as a difference, so any made earlier do not matter. Even an add of 0 has
    // to save once.
    const size_t before = CounterHub::SavesOf("PlayerData");
    h.money->AddValue(0, true, false, 0);
    EXPECT_EQ(CounterHub::SavesOf("PlayerData"), before + 1);
}

TEST(CounterManagers, ConnectedDisplayShowsTheStoredNumberAndCountsUpWithOneSound)
{
    CounterHub h;
    h.player().MoneyCount = 250;
    auto* first = MakeDisplay<MoneyController>("First");
    auto* second = MakeDisplay<MoneyController>("Second");
    EXPECT_EQ(first->shownText(), "250");
    EXPECT_EQ(second->shownText(), "250");

    h.money->AddValue(50, true, false, 0);
    h.Run(0.5);
    EXPECT_NE(first->shownText(), "300");  // still counting
    h.Run(1.0);
    EXPECT_EQ(first->shownText(), "300");
    EXPECT_EQ(second->shownText(), "300");
    // Two displays counted up, yet the gain plays its sound once, not once per display.
    EXPECT_EQ(CounterHub::Plays(SoundFxTypes::IncreaeMoney), 1u);

    // A loss counts down without a sound.
    h.money->AddValue(-100, true, false, 0);
    h.Run(1.5);
    EXPECT_EQ(first->shownText(), "200");
    EXPECT_EQ(CounterHub::Plays(SoundFxTypes::IncreaeMoney), 1u);
}

TEST(CounterManagers, CountUpSkipsADisplayThatWentDuringItsWait)
{
    CounterHub h;
    auto* display = MakeDisplay<MoneyController>();
    // The Ref turns false once the object is destroyed, whereas the raw pointer would be left
    // dangling.
    engine::Ref<MoneyController> watched(display);
    h.money->AddValue(500, true, false, 2);
    // The scene goes while the count-up waits: the display is destroyed, not disabled first.
    engine::GameObject::Destroy(display->gameObject());
    // Three seconds outlast the wait of 2, so the count-up resumes after its display has gone.
    h.Run(3.0);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(h.money->ControllerList.empty());
    EXPECT_EQ(h.player().MoneyCount, 2500);
}

TEST(CounterManagers, EnergyDisplayShowsTheMaximumAndGreenAboveIt)
{
    CounterHub h;
    h.player().EnergyCount = 25;
    auto* display = MakeDisplay<EnergyController>();
    EXPECT_EQ(display->shownText(), "25/30");
    // The second argument lets 25 + 10 pass the maximum of 30. The text is read with no Run in
    // between, so it must change inside the call.
    h.energy->AddValue(10, true, true, 0);
    EXPECT_EQ(display->shownText(), "<color=#00FF00FF>35</color>/30");
}
