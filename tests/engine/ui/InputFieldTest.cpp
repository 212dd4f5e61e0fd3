/*
 * Checks text entry from tap to end of edit: a tap focuses the field, typed text and keys go to
 * the focused one, and leaving it raises onEndEdit. The constructor builds a field for each test
 * and records its notifications in changes and ended, so both the text and the reports can be
 * compared. The last test takes a dropdown through opening, choosing and closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest()
    {
        UiImage* bg = Box("Name", root, {0, 300}, {600, 100});
        field = bg->gameObject()->AddComponent<InputField>();
        RectTransform* label = Rect("Text", bg->rectTransform());
        label->Stretch(10, 0, 10, 0);
        field->textComponent = Ref<Text>(label->gameObject()->AddComponent<Text>());
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    InputField* field = nullptr;
    // Both hold the field's whole text at each notification, not the letters added.
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypedTextGoesToTheFocusedFieldUpToTheLimit)
{
    field->SetCharacterLimit(5);
    events().TypeText("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    events().TapObject(field->gameObject());
    EXPECT_TRUE(field->isFocused());
    // Four letters but five bytes in UTF-8, so a limit counted in bytes would already be full and
    // refuse the "e" that follows.
    events().TypeText("Žofi");
    events().TypeText("e!!");   // five characters, counted as letters, not bytes
    EXPECT_EQ(field->text(), "Žofie");
    events().PressKey(UiKey::Backspace);
    EXPECT_EQ(field->text(), "Žofi");
    EXPECT_EQ(field->textComponent->text(), "Žofi");
    events().TapScreen(5, 5);  // tapping elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Žofi"}));
    // One entry for each call that changed the text, not for each letter, and none for what was
    // typed before the focus.
    EXPECT_EQ(changes, (std::vector<std::string>{"Žofi", "Žofie", "Žofi"}));
}

TEST_F(InputFieldTest, ATapSelectsTheOldTextSoTypingReplacesIt)
{
    UiImage* highlight = Box("Selection", field->rectTransform(), {0, 0}, {580, 90});
    field->selectionHighlight = Ref<Graphic>(highlight);
    field->SetText("Nick");
    events().TapObject(field->gameObject());
    EXPECT_TRUE(field->isAllSelected());
    EXPECT_TRUE(highlight->enabled());
    // The first letter replaces the selected "Nick" and ends the selection, so "nna" is appended;
    // were it still selected, the result would be "nna".
    events().TypeText("A");
    events().TypeText("nna");
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_FALSE(highlight->enabled());

    // Leaving and tapping again selects anew: a backspace clears the whole name.
    events().PressKey(UiKey::Enter);
    EXPECT_FALSE(field->isFocused());
    events().TapObject(field->gameObject());
    events().PressKey(UiKey::Backspace);
    EXPECT_EQ(field->text(), "");

    // Without select-all the typed text is appended.
    field->SetText("Bo");
    // Ends the edit begun by the second tap. The field must lose focus first, because selecting
    // all happens when a tap focuses it again.
    events().PressKey(UiKey::Escape);
    field->onFocusSelectAll = false;
    events().TapObject(field->gameObject());
    EXPECT_FALSE(field->isAllSelected());
    events().TypeText("b");
    EXPECT_EQ(field->text(), "Bob");
    // Escape reports the current text just as Enter does. "Bob" is absent because that edit is
    // still open.
    EXPECT_EQ(ended, (std::vector<std::string>{"Anna", "Bo"}));
}

TEST_F(InputFieldTest, TextFromCodeFollowsTheSameLimit)
{
    field->SetCharacterLimit(3);
    field->SetText("abcdef\n");
    EXPECT_EQ(field->text(), "abc");
    field->SetTextWithoutNotify("xy");
    // The silent "xy" leaves no entry, and the one entry there holds the text after cutting, not
    // the string passed in.
    EXPECT_EQ(changes, (std::vector<std::string>{"abc"}));
    field->SetInteractable(false);
    events().TapObject(field->gameObject());
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, DropdownOpensChoosesAndCloses)
{
    UiImage* bg = Box("Dropdown", root, {0, -300}, {500, 80});
    auto* dd = bg->gameObject()->AddComponent<Dropdown>();
    RectTransform* caption = Rect("Label", bg->rectTransform());
    caption->Stretch();
    dd->captionText = Ref<Text>(caption->gameObject()->AddComponent<Text>());
    dd->AddOptions({"English", "Čeština", "Deutsch"});
    std::vector<int> heard;
    dd->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    // The caption shows the first option as soon as the options are added, before anything is
    // chosen.
    EXPECT_EQ(dd->captionText->text(), "English");

    events().TapObject(dd->gameObject());
    ASSERT_TRUE(dd->isExpanded());
    ASSERT_EQ(dd->items().size(), 3u);
    // The list is built during the tap that opens it, so its items can be tapped without a frame
    // in between.
    events().TapObject(dd->items()[1]);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(dd->captionText->text(), "Čeština");
    engine.Step(1.0 / 60);  // the closed list goes at the end of the frame

    events().TapObject(dd->gameObject());
    events().TapScreen(5, 950);  // outside the list: closes, keeps the value
    EXPECT_FALSE(dd->isExpanded());
    // Only the choice is reported; opening the list and closing it by a tap outside are silent.
    EXPECT_EQ(heard, (std::vector<int>{1}));
    dd->SetValue(7);  // clamped to the last option
    EXPECT_EQ(dd->value(), 2);
    engine.Step(1.0 / 60);  // let the closed list go before the engine does
}

} // namespace
