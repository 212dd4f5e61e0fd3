/*
 * Checks that labels show the right text from the localisation table and follow a change of
 * language. The fixture installs its own LocalizationManager with a tiny table, so expected
 * strings don't depend on the game's texts. Labels are created against that table, then the table
 * is swapped and the refresh is run as a language switch would do it. The phrase sets are read
 * through the same manager, while the colour formats need neither engine nor table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/PhrasesSO.h"
#include "game/ui/TextColorExt.h"
#include "game/ui/TextForLocalization.h"

using namespace engine;

namespace {

// The manager is reached through a static Instance, so it must be set before a label is made and
// cleared when the test ends.
class LocalizedLabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        texts = GameObject::Create("Texts")->AddComponent<LocalizationManager>();
        LocalizationManager::Instance = texts;
        // Ids 1 and 2 are what the GameTitle and GameStarts keys look up; id 3 carries a
        // placeholder.
        texts->m_Database = {{1, "Title"}, {2, "Starts"}, {3, "Value {0}"}};
    }
    // The engine and its objects go away with the fixture, so the static pointer would otherwise
    // dangle into the next test.
    void TearDown() override { LocalizationManager::Instance = nullptr; }

    // A label whose components are added while inactive, so their fields are set before they run.
    LocalizedText* Label(const std::string& authored, int id, const std::string& value)
    {
        GameObject* go = GameObject::Create("Label");
        go->SetActive(false);
        go->AddComponent<Text>()->SetText(authored);
        auto* label = go->AddComponent<LocalizedText>();
        label->m_TextID = id;
        label->m_DisplayTextValue = value;
        go->SetActive(true);
        return label;
    }
    // As a language switch does: new texts, then every active label refreshed.
    void SwitchLanguage(LocalizationManager::TextTable table)
    {
        // The new table has to be in place before the two reloads, because they read it while
        // refreshing the labels.
        texts->m_Database = std::move(table);
        texts->ReloadAllStaticTexts();
        texts->ReloadAllDynamicTexts();
    }
    static std::shared_ptr<LocalizationEnumClass> Key(LocalizatianSceneMainMenuEnums v)
    {
        return std::make_shared<LocalizationMainMenu>(v);
    }

    // Declared before anything that uses it: SetUp creates game objects, which need a running
    // engine.
    Engine engine;
    LocalizationManager* texts = nullptr;
};

TEST_F(LocalizedLabelsTest, StaticLabelRendersLineBreaksAndItsValue)
{
    struct Case {
        const char* authored;
        int id;
        const char* value;
        const char* shown;
    };
    // The first text holds a backslash and an n as two characters, which turn into a line feed
    // plus carriage return; id 0 is not in the table, so the authored text stays. Id 3 with the
    // value 5 gives "Value 5", but with an empty value the placeholder is left visible.
    const Case cases[] = {
        {"Two\\nWords", 0, "", "Two\n\rWords"},
        {"", 3, "5", "Value 5"},
        {"", 3, "", "Value {0}"},
        {"", 1, "", "Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        LocalizedText* label = Label(c.authored, c.id, c.value);
        Text* text = label->GetComponent<Text>();
        EXPECT_EQ(text->text(), c.shown);
        // The refresh must not work on its own output, for instance by filling or converting a
        // text twice.
        label->IupdateStaticText();
        EXPECT_EQ(text->text(), c.shown) << "a second refresh changes nothing";
    }
}

TEST_F(LocalizedLabelsTest, StaticLabelInUpperCaseFollowsTheLanguage)
{
    LocalizedText* label = Label("", 1, "");
    // Set after Label has already activated the component, so the refresh has to be called by hand
    // to apply it.
    label->m_IsUpperCase = true;
    label->IupdateStaticText();
    EXPECT_EQ(label->GetComponent<Text>()->text(), "TITLE");
    // No call to the label follows: the switch alone must reach it and keep the upper case.
    SwitchLanguage({{1, "Titulek"}});
    EXPECT_EQ(label->GetComponent<Text>()->text(), "TITULEK");
}

// Four labels differ in how they got their text: by a callback, by a key, as a fixed string, and
// not at all. One switch then runs over all of them.
TEST_F(LocalizedLabelsTest, RuntimeLabelsKeepTheirFillThroughALanguageSwitch)
{
    auto make = [] {
        GameObject* go = GameObject::Create("Runtime");
        go->AddComponent<Text>();
        return go->AddComponent<LocalizedTextmeshProInRuntime>();
    };
    LocalizedTextmeshProInRuntime* byCallback = make();
    LocalizedTextmeshProInRuntime* byKey = make();
    LocalizedTextmeshProInRuntime* fixed = make();
    LocalizedTextmeshProInRuntime* unset = make();
    int fills = 0;
    byCallback->Initialize([&fills](Text* t) {
        ++fills;
        t->SetText(LocalizationManager::Instance->GetEnumText(LocalizatianSceneMainMenuEnums::GameStarts) + " 3");
    });
    byKey->Initialize(Key(LocalizatianSceneMainMenuEnums::GameTitle));
    fixed->Initialize(std::string("Player 1"));
    // This label is never initialised; its text is set directly, and a switch must not wipe it.
    unset->thisText->SetText("as authored");
    EXPECT_EQ(byCallback->thisText->text(), "Starts 3");
    EXPECT_EQ(byKey->thisText->text(), "Title");

    SwitchLanguage({{1, "Titulek"}, {2, "Zacina"}});
    // One fill came from Initialize and one from the switch, so the callback runs once per refresh
    // and no more.
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(byCallback->thisText->text(), "Zacina 3");
    EXPECT_EQ(byKey->thisText->text(), "Titulek");
    // A plain string has no key behind it, so it stays the same in every language.
    EXPECT_EQ(fixed->thisText->text(), "Player 1");
    EXPECT_EQ(unset->thisText->text(), "as authored");
}

TEST_F(LocalizedLabelsTest, PairOfLabelAndKeyShowsTheKeysText)
{
    GameObject* go = GameObject::Create("Pair");
    TextForLocalization pair(go->AddComponent<Text>(), LocalizatianSceneMainMenuEnums::GameStarts);
    // The pair does nothing in the test until UpdateText is called, which looks up the key and
    // writes it to the label.
    pair.UpdateText();
    EXPECT_EQ(pair.myText->text(), "Starts");
}

TEST_F(LocalizedLabelsTest, RandomPhrasesUseTheWholeSetBeforeAnyRepeats)
{
    texts->m_Database = {{1, "A"}, {2, "B"}};
    // Three lines: the shipped menu keys are two, so one repeats as its own entry.
    PhrasesSO phrases({Key(LocalizatianSceneMainMenuEnums::GameTitle), Key(LocalizatianSceneMainMenuEnums::GameStarts),
                       std::make_shared<LocalizationMainMenu>(static_cast<LocalizatianSceneMainMenuEnums>(5))});
    for (int round = 0; round < 5; ++round) {
        std::multiset<std::string> drawn;
        for (int i = 0; i < 3; ++i) drawn.insert(phrases.GiveMeRandomPhrase());
        // A multiset ignores the random order but counts duplicates, so a phrase drawn twice in
        // one round fails.
        EXPECT_EQ(drawn, (std::multiset<std::string>{"", "A", "B"})) << "round " << round;
        EXPECT_TRUE(phrases.LocalizationTextListCopy.empty());
    }
    // After five full rounds the working copy is empty. This draw refills it with three phrases
    // and takes one, which leaves two.
    phrases.GiveMeRandomPhrase();
    EXPECT_EQ(phrases.LocalizationTextListCopy.size(), 2u) << "the fourth draw refilled the set";
}

TEST_F(LocalizedLabelsTest, NextPhraseCyclesInAuthoredOrderAndAnEmptySetGivesNothing)
{
    texts->m_Database = {{1, "A"}, {2, "B"}};
    PhrasesSO phrases({Key(LocalizatianSceneMainMenuEnums::GameTitle), Key(LocalizatianSceneMainMenuEnums::GameStarts)});
    std::vector<std::string> said;
    // Four draws from two phrases pass the end once, so the wrap back to the first is covered.
    for (int i = 0; i < 4; ++i) said.push_back(phrases.GiveMeNextPhrase());
    EXPECT_EQ(said, (std::vector<std::string>{"A", "B", "A", "B"}));

    PhrasesSO empty;
    // An empty set answers by return type: an empty string where text is asked for, a null pointer
    // where a key is.
    EXPECT_EQ(empty.GiveMeRandomPhrase(), "");
    EXPECT_EQ(empty.GiveMeNextPhraseLocalised(), nullptr);
}

// The function is static and reads no game state, so this test does without the fixture.
TEST(TextColorExtTest, FormatsByColourAndPlainOutsideTheEnumeration)
{
    EXPECT_EQ(TextColorExt::GetTextColorFormat(TextColor::Red), "<color=#ff0000ff>{0}</color>");
    EXPECT_EQ(TextColorExt::GetTextColorFormat(TextColor::Yellow), "<color=#FFFF00FF>{0}</color>");
    // 7 is no colour of the enumeration. The result is the bare placeholder, so text formatted
    // with it still appears, only without a colour tag.
    EXPECT_EQ(TextColorExt::GetTextColorFormat(static_cast<TextColor>(7)), "{0}");
}

} // namespace
