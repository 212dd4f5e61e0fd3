/*
 * Builds small UI widgets from bare objects and checks how they answer presses, taps and direct
 * calls. Selection mostly shows in the scale: 1.2 for a selected widget, 0.8 for a deselected one
 * and 1.0 for one that was never touched. The scale moves over several frames, so the tests let it
 * settle before they read it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonManager.h"
#include "game/ui/PassTruClicks.h"
#include "game/ui/UI_Button_Controller.h"
#include "game/ui/UI_Panel_SelectorController.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class WidgetsTest : public uitest::UiFixture {
protected:
    UI_Button_Controller* ButtonWithSlots()
    {
        RectTransform* r = Rect("Button", root);
        auto* b = r->gameObject()->AddComponent<UI_Button_Controller>();
        b->Button = r->gameObject()->AddComponent<Button>();
        b->FrontButtonText = Rect("Front", r)->gameObject()->AddComponent<Text>();
        b->MiddleButtonText = Rect("Middle", r)->gameObject()->AddComponent<Text>();
        b->EndButtonText = Rect("End", r)->gameObject()->AddComponent<Text>();
        // Comes last because the slots must be assigned first. It leaves all three hidden, the
        // state from which the text test starts.
        b->ClearText();
        return b;
    }
    UI_SelectorPortrait* Portrait(const std::string& name, Vector2 at)
    {
        UiImage* img = Box(name, root, at, {100, 100});
        auto* p = img->gameObject()->AddComponent<UI_SelectorPortrait>();
        // The name doubles as the value by which the preselect test recognises the chosen
        // portrait.
        p->OpponentName = name;
        p->ImageButton = img->gameObject()->AddComponent<Button>();
        // The portrait is its own Parent, so the selection scale can be read from the same object.
        p->Parent = static_cast<RectTransform*>(img->transform());
        return p;
    }
    // Twenty steps of 0.05 make one second, enough for a bounce to reach its final scale.
    void Settle() { engine.StepFrames(20, 0.05); }
};

TEST_F(WidgetsTest, SetTextShowsOnlyTheChosenSlotAndTheEmptyTextChangesNothing)
{
    UI_Button_Controller* b = ButtonWithSlots();
    // An empty text must not reveal the slot; further down, the same call must not wipe or hide a
    // text that is already shown.
    b->SetText("", ButtonTextPlacement::Middle);
    EXPECT_FALSE(b->MiddleButtonText->gameObject()->activeSelf());
    b->SetText("Buy", ButtonTextPlacement::Middle);
    EXPECT_TRUE(b->MiddleButtonText->gameObject()->activeSelf());
    EXPECT_EQ(b->MiddleButtonText->text(), "Buy");
    EXPECT_FALSE(b->FrontButtonText->gameObject()->activeSelf());
    EXPECT_FALSE(b->EndButtonText->gameObject()->activeSelf());
    b->SetText("", ButtonTextPlacement::Middle);
    EXPECT_EQ(b->MiddleButtonText->text(), "Buy");
}

TEST_F(WidgetsTest, SelectAndDeselectBounceInRealTimeAndTheLatestWins)
{
    UI_Button_Controller* b = ButtonWithSlots();
    // The hold lasts as long as this variable, so it covers the whole test. A bounce that followed
    // game time would not move.
    TimeHold hold = Time::Hold();
    b->SelectButton();
    // Only 0.1 seconds pass, so the deselect arrives shortly after the select. If the older bounce
    // won, the scale would end at 1.2.
    engine.StepFrames(2, 0.05);
    b->DeSelectButton();
    Settle();
    EXPECT_NEAR(b->transform()->localScale().x, 0.8f, 1e-5);
}

TEST_F(WidgetsTest, UniversalSelectorRunsTheClickActionAndSelectsOnlyTheClickedButton)
{
    auto* selector = GameObject::Create("Selector")->AddComponent<UI_Panel_SelectorControllerUniversal>();
    std::vector<UI_Button_Controller*> buttons = {ButtonWithSlots(), ButtonWithSlots()};
    int clicks = 0;
    buttons[1]->ButtonOnClickAction = [&clicks] { ++clicks; };
    for (auto* b : buttons) selector->AddAndInitializeButton(b);
    buttons[1]->Button->Press();
    Settle();
    EXPECT_EQ(clicks, 1);
    // The first button was never selected, yet it ends at 0.8 and not at 1.0: selecting one button
    // deselects the others.
    EXPECT_NEAR(buttons[0]->transform()->localScale().x, 0.8f, 1e-5);
    EXPECT_NEAR(buttons[1]->transform()->localScale().x, 1.2f, 1e-5);
}

TEST_F(WidgetsTest, PreselectByIdSelectsThatPortraitAndANegativeIdNothing)
{
    struct Case {
        int id;
        const char* selected;  // "" for none
    };
    // The ids follow the order in which the portraits are added, starting at 0. With two
    // portraits, -1 and 5 both lie outside the range and select nothing.
    for (const Case c : {Case{-1, ""}, Case{0, "First"}, Case{1, "Second"}, Case{5, ""}}) {
        SCOPED_TRACE(c.id);
        auto* selector = GameObject::Create("Selector")->AddComponent<UI_Panel_SelectorController>();
        UI_SelectorPortrait* first = Portrait("First", {-100, 0});
        UI_SelectorPortrait* second = Portrait("Second", {100, 0});
        selector->AddAndInitializeButton(first);
        selector->AddAndInitializeButton(second);
        selector->PreselectButtonByID(c.id);
        Settle();
        const std::string selected = selector->CurrentSelectedButton ? selector->CurrentSelectedButton->OpponentName : "";
        EXPECT_EQ(selected, c.selected);
        if (selected.empty()) {
            // A scale of 1.0 shows more than an empty selection: with a bad id the portraits are
            // not even deselected, which would leave them at 0.8.
            EXPECT_FLOAT_EQ(first->Parent->localScale().x, 1.0f);
            EXPECT_FLOAT_EQ(second->Parent->localScale().x, 1.0f);
        }
        GameObject::Destroy(selector->gameObject());
        GameObject::Destroy(first->gameObject());
        GameObject::Destroy(second->gameObject());
        // Destroyed objects go at the end of a frame, so one step is needed before the next case
        // builds portraits with the same names.
        engine.Step(0.05);
    }
}

TEST_F(WidgetsTest, PortraitClickWithoutPromptOrConfirmOnlySelects)
{
    auto* selector = GameObject::Create("Selector")->AddComponent<UI_Panel_SelectorController>();
    UI_SelectorPortrait* first = Portrait("First", {-100, 0});
    UI_SelectorPortrait* second = Portrait("Second", {100, 0});
    selector->AddAndInitializeButton(first);
    selector->AddAndInitializeButton(second);
    // The tap goes through the event system instead of calling Press, so the two portraits need
    // separate places on the canvas.
    events().TapObject(second->gameObject());
    Settle();
    EXPECT_EQ(selector->CurrentSelectedButton.get(), second);
    EXPECT_NEAR(second->Parent->localScale().x, 1.2f, 1e-5);
    EXPECT_NEAR(first->Parent->localScale().x, 0.8f, 1e-5);
}

TEST_F(WidgetsTest, ButtonManagerRestoresTheAuthoredClicksAfterADisable)
{
    RectTransform* r = Rect("Listed", root);
    auto* button = r->gameObject()->AddComponent<Button>();
    int authored = 0;
    auto* go = GameObject::Create("Manager");
    // The manager stays inactive until its list is filled, so that its first enable already finds
    // the row.
    go->SetActive(false);
    auto* manager = go->AddComponent<ButtonManager>();
    OnClick row;
    row.myButton = button;
    row.ButtonClick.AddPersistentListener([&authored] { ++authored; });
    manager->myButtons.push_back(row);
    go->SetActive(true);
    button->Press();
    go->SetActive(false);
    button->Press();
    go->SetActive(true);
    button->Press();
    // The first and third press count and the one made while the manager is disabled does not. A
    // total of 3 would mean that the listener survived the disable or was added twice.
    EXPECT_EQ(authored, 2);
}

TEST_F(WidgetsTest, PassTruClicksForwardsOnlyToATargetUnderThePointer)
{
    struct Case {
        Vector2 targetAt;
        bool enabled;
        int expected;
    };
    // In turn: a target under the tap, a target away from it, and a target under it with
    // forwarding switched off.
    for (const Case c : {Case{{0, 0}, true, 1}, Case{{200, 300}, true, 0}, Case{{0, 0}, false, 0}}) {
        UiImage* target = Box("Target", root, c.targetAt, {100, 100});
        int clicks = 0;
        target->gameObject()->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
        // The hole is added after the target, so it lies on top and takes the tap although it is
        // fully transparent. That is why the third case expects no click.
        UiImage* hole = Box("Hole", root, {0, 0}, {200, 200}, Color(0, 0, 0, 0));
        auto* pass = hole->gameObject()->AddComponent<PassTruClicks>();
        pass->SetTarget(target->gameObject());
        pass->Enabled = c.enabled;
        // No frame runs between building the boxes and tapping, so the layout has to be brought up
        // to date by hand.
        ui().UpdateLayout(true);
        events().TapObject(hole->gameObject());
        EXPECT_EQ(clicks, c.expected);
        // The listener refers to this pass's own counter, so the target must be gone before the
        // next pass taps.
        GameObject::Destroy(target->gameObject());
        GameObject::Destroy(hole->gameObject());
        engine.Step(0.05);
    }
}

} // namespace
