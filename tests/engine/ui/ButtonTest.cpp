/*
 * Drives buttons and toggles and checks which listeners run, in what order, and what state is left
 * behind. Taps go through the fixture's event system, while Press() is called on the button
 * itself. Listeners append to a list or raise a counter, and the tests read the outcome from those
 * after each step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class ButtonTest : public UiFixture {
protected:
    // The image gives the button its hit area and is also the graphic it tints. With the default
    // pos the button lies at screen pixel (270, 480), which the release test relies on.
    Button* MakeButton(const std::string& name, Vector2 pos = {})
    {
        UiImage* img = Box(name, root, pos, {200, 100});
        auto* b = img->gameObject()->AddComponent<Button>();
        b->targetGraphic = Ref<Graphic>(img);
        return b;
    }
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, RemoveAllKeepsBuilderListenersAndReplacingDropsBoth)
{
    Button* b = MakeButton("Play");
    // The two kinds of listener are added alternately to show that they share one order instead of
    // running kind by kind.
    b->onClick.AddPersistentListener([this] { calls.push_back("scene"); });
    b->onClick.AddListener([this] { calls.push_back("runtime1"); });
    b->onClick.AddPersistentListener([this] { calls.push_back("scene2"); });
    b->onClick.AddListener([this] { calls.push_back("runtime2"); });

    ASSERT_EQ(events().TapObject(b->gameObject()), b->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "runtime1", "scene2", "runtime2"}));  // added order

    calls.clear();
    b->onClick.RemoveAllListeners();
    events().TapObject(b->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "scene2"}));

    calls.clear();
    // Assigning a new event drops the persistent listeners as well, which RemoveAllListeners
    // leaves in place.
    b->onClick = ClickEvent();
    b->onClick.AddListener([this] { calls.push_back("fresh"); });
    events().TapObject(b->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));
}

TEST_F(ButtonTest, ListenerMayRemoveItselfOrAddAnotherDuringClick)
{
    Button* b = MakeButton("Once");
    // Declared ahead of the lambda, which captures it by reference: the id is known only once
    // AddListener returns, and is read later, during the click.
    ListenerId once = 0;
    once = b->onClick.AddListener([&] {
        calls.push_back("once");
        b->onClick.RemoveListener(once);
        b->onClick.AddListener([this] { calls.push_back("added"); });
    });
    b->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));  // the new one waits for the next click
    b->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "added"}));
}

TEST_F(ButtonTest, NonInteractableButtonTakesTapButRunsNothing)
{
    Button* b = MakeButton("Buy");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->SetInteractable(false);
    EXPECT_EQ(events().TapObject(b->gameObject()), b->gameObject());  // it still catches the tap
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->Press());
    // A frame runs first, so the check holds whether the tint is applied at once or on the next
    // update.
    engine.Step(1.0 / 60);
    EXPECT_EQ(static_cast<Graphic*>(b->targetGraphic.get())->stateTint, b->colors.disabled);
    b->SetInteractable(true);
    events().TapObject(b->gameObject());
    // One click, not two: the tap taken while disabled is not kept for later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleaseOutsideTheButtonIsNoClick)
{
    Button* b = MakeButton("Edge");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    events().PointerDown({270, 480});
    EXPECT_TRUE(b->isPressed());
    // The button is 100 by 50 pixels round (270, 480), so this release is far outside it; it must
    // still clear the pressed state.
    events().PointerUp({10, 10});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TogglesInAGroupKeepOneOn)
{
    auto* group = root->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        UiImage* img = Box("Toggle", root, {0, -150.0f * static_cast<float>(i)}, {100, 100});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        UiImage* check = Box("Check", img->rectTransform(), {}, {50, 50});
        t->graphic = Ref<Graphic>(check);
        t->SetGroup(group);
        // The index is captured by value, since the loop variable is gone by the time a toggle
        // reports.
        t->onValueChanged.AddListener([&log, i](bool on) {
            std::string entry(1, static_cast<char>('0' + i));
            entry.push_back(on ? '+' : '-');
            log.push_back(entry);
        });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    events().TapObject(toggles[2]->gameObject());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle being switched off reports before the one that replaces it, and SetIsOn from code
    // notifies just as a tap does.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[2]->graphic->enabled());
    events().TapObject(toggles[2]->gameObject());  // the only one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    group->allowSwitchOff = true;
    events().TapObject(toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
