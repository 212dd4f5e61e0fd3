/*
 * Pins down how text resources are parsed, how a lookup falls back and how the current language is
 * chosen, loaded, stored and followed. The parser tests work on plain strings; the others use a
 * fixture that writes small resources to a temporary folder, wires a save manager and a text
 * service by hand, and starts the service through StartIn. Start-up fills the default table and a
 * later Load fills the main one, so many expectations turn on which of the two tables answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TextFormat.h"
#include "game/core/localisation/ILocalizedStaticText.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/records/GlobalSettings.h"
#include "tests/support/TempDir.h"

using namespace engine;
using Lang = engine::SystemLanguage;

namespace
{

// Splits and parses in one go; CreateDatabase fills the table it is given, so the result can be
// compared as a whole.
LocalizationManager::TextTable Table(const std::string& text)
{
    LocalizationManager::TextTable table;
    LocalizationManager::CreateDatabase(LocalizationManager::SplitLines(text), table);
    return table;
}

// The file is the bare resource name: "Czech" stands for Czech.txt in the Texts folder. Fields not
// set here keep their defaults.
GameLanguage Row(Lang language, std::string file, bool enabled = true)
{
    GameLanguage row;
    row.fileName = std::move(file);
    row.language = language;
    row.Enabled = enabled;
    return row;
}

// Counts its refreshes, which shows a refresh even where the text would stay the same.
struct StaticLabel : Component, ILocalizedStaticText {
    int refreshes = 0;
    void IupdateStaticText() override { ++refreshes; }
};

// Reads its text during the refresh, so the value it keeps proves that the tables were switched
// before the labels were told.
struct DynamicLabel : Component, ILocalizedDynamicText {
    int refreshes = 0;
    std::string shown;
    void IupdateDynamicText() override
    {
        ++refreshes;
        shown = LocalizationManager::Instance->GetText(1);
    }
};

// A hub with a save manager and a text service over a data folder of our own.
class LocalizationTest : public ::testing::Test
{
protected:
    // Only wires the objects and leaves the service unstarted, so a test can still change rows,
    // tables or files before it calls StartIn.
    void SetUp() override
    {
        PlayerPrefs::UseInMemory();
        Device::Reset();
        std::filesystem::create_directories(dir / "Texts");
        Resources::SetDataDir(dir);
        // The three files differ on purpose: Czech has an empty text 2 and no text 3, which sends
        // both lookups to the default table, and each language has its own text 1 to be recognised
        // by.
        Write("English", "1 Hello\n2 Two\n3 Only in English\n");
        Write("Czech", "1 Ahoj\n2 \n");
        Write("Slovak", "1 Dobry den\n");

        GameObject* root = GameObject::Create("Hub");
        hub = root->AddComponent<PernamentScene>();
        save = root->AddComponent<SaveLoadManager>();
        hub->saveLoadMgr = save;
        save->LastSavedData.globalSettings = std::make_shared<GlobalSettings>(Lang::English, false, true, true);
        service = GameObject::Create("Texts", root->transform())->AddComponent<LocalizationManager>();
        hub->localizationManager = service;
        // Slovak has a resource but no row here, so asking for it exercises the fallback. Tests
        // that need it as a real choice replace the rows.
        service->gameLanguages = {Row(Lang::English, "English"), Row(Lang::Czech, "Czech")};
    }
    // Data folder and device override are process-wide. They are put back here, before the
    // fixture's members, and with them the temporary folder object, are destroyed.
    void TearDown() override
    {
        Resources::SetDataDir({});
        Device::Reset();
    }
    // Binary mode keeps the line endings exactly as given on every platform. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    void Write(const std::string& file, const std::string& text)
    {
        std::ofstream(dir / "Texts" / (file + ".txt"), std::ios::binary) << text;
    }
    // The saved language has to be in the settings first, because AwakeInitialize takes its choice
    // from there. It may be called again in one test to start over with other rows.
    void StartIn(Lang saved)
    {
        save->LastSavedData.globalSettings->GameLanguage = saved;
        service->AwakeInitialize();
    }

    // Members are built in this order: the engine exists before SetUp creates any object and is
    // destroyed last, and dir has to follow root, from which it takes its path.
    Engine engine;
    test_support::TempDir root{"loc_test"};
    std::filesystem::path dir = root.path();
    PernamentScene* hub = nullptr;
    SaveLoadManager* save = nullptr;
    LocalizationManager* service = nullptr;
};

} // namespace

// An entry needs a number at the very start of the line and a blank after it. That drops the empty
// line, "3" without a blank, "x 4", " 5 five" with its leading blank, and "abc def". Everything
// after the first blank is text, so the double blank in "World  again" survives.
TEST(TextResourceFormat, TheSevenLineSampleGivesExactlyItsTwoEntries)
{
    const auto table = Table("1 Hello\n\n2 World  again\n3\nx 4\n 5 five\nabc def");
    EXPECT_EQ(table, (LocalizationManager::TextTable{{1, "Hello"}, {2, "World  again"}}));
}

TEST(TextResourceFormat, LineEndingsSignsAndOddPieces)
{
    struct Case {
        const char* text;
        LocalizationManager::TextTable expected;
    };
    // One sign is accepted, two are not, and a number too large for an int is skipped along with
    // its line. "7 " is an entry with an empty text, not a faulty line. The byte-order mark is a
    // literal of its own because a hex escape would otherwise swallow the digit 4 that follows it.
    const Case cases[] = {
        {"1 a\r\n2 b\r3 c\n", {{1, "a"}, {2, "b"}, {3, "c"}}},
        {"\xEF\xBB\xBF"
         "4 first line after a byte-order mark",
         {{4, "first line after a byte-order mark"}}},
        {"+5 plus\n-6 minus\n+-7 no\n99999999999 too big\n8x no", {{5, "plus"}, {-6, "minus"}}},
        {"7 ", {{7, ""}}},
        {"9 keeps \\n and {0} as written", {{9, "keeps \\n and {0} as written"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Table(c.text), c.expected) << c.text;
}

TEST(TextResourceFormat, ARepeatedIdKeepsTheFirstTextAndSaysSo)
{
    LogCapture log;
    // The stale entry shows that CreateDatabase empties the table before filling it. The name
    // passed as the last argument serves to identify the resource in the log.
    LocalizationManager::TextTable table{{42, "stale"}};
    LocalizationManager::CreateDatabase({"1 first", "1 second", "2 other"}, table, "Texts/Test");
    EXPECT_EQ(table, (LocalizationManager::TextTable{{1, "first"}, {2, "other"}}));
    EXPECT_TRUE(log.Contains("Texts/Test repeats text id 1"));
}

TEST_F(LocalizationTest, LookupFallsBackFromMainToDefaultToEmpty)
{
    // Id 0 gets a text here only to show that a lookup of 0 gives an empty string even when the
    // table has an entry for it.
    service->m_DefaultDatabase = {{1, "default one"}, {2, "default two"}, {7, "default seven"}, {0, "never"}};
    EXPECT_EQ(service->GetText(1), "default one") << "empty main table: the default answers";
    // "2 " and "7 " become entries with empty texts. A lookup must treat these like missing ones
    // and go on to the default table.
    LocalizationManager::CreateDatabase({"1 main one", "2 ", "7 "}, service->m_Database);
    EXPECT_EQ(service->GetText(1), "main one");
    EXPECT_EQ(service->GetText(2), "default two") << "empty text in the main table";
    EXPECT_EQ(service->GetText(7), "default seven") << "id and one blank";
    EXPECT_EQ(service->GetText(3), "");
    EXPECT_EQ(service->GetText(0), "");
}

TEST_F(LocalizationTest, EnumValuesAreLookedUpByTheirIds)
{
    // Each text sits under the id its enumeration value maps to. NONE maps to 0, the id for no
    // text, so its lookup ends in an empty string.
    service->m_DefaultDatabase = {{10000, "OK"}, {3384, "Air Conditioner"}, {291, "Money"}, {250, "Rustville"}};
    EXPECT_EQ(service->GetEnumText(LocalizatianSharedTextEnums::TextOK), "OK");
    EXPECT_EQ(service->GetEnumText(StorageObjectNameEnums::AC), "Air Conditioner");
    EXPECT_EQ(service->GetEnumText(GameAquirableTypes::Money), "Money");
    EXPECT_EQ(service->GetEnumText(MapCityIndex::City_01), "Rustville");
    EXPECT_EQ(service->GetEnumTextID(GameAquirableTypes::NONE), 0);
    EXPECT_EQ(service->GetEnumText(GameAquirableTypes::NONE), "");
    EXPECT_EQ(service->GetEnumText(TextKey(TextKeyEnum::MapCityIndex, 10)), "") << "no such city";
}

TEST_F(LocalizationTest, FallbackTable)
{
    struct Case {
        std::vector<GameLanguage> rows;
        Lang desired;
        Lang expected;
    };
    const GameLanguage en = Row(Lang::English, "English"), cz = Row(Lang::Czech, "Czech"),
                       sk = Row(Lang::Slovak, "Slovak");
    const GameLanguage czOff = Row(Lang::Czech, "Czech", false), skOff = Row(Lang::Slovak, "Slovak", false);
    // The order of choice: Slovak tries Czech first, then the desired language's own row, then
    // English, then the first enabled row. So Japanese over a disabled Czech row and a Slovak one
    // ends at Slovak. With no rows at all the answer is still English, so a caller can't conclude
    // from the result that a row exists.
    const Case cases[] = {
        {{en, cz, sk}, Lang::Slovak, Lang::Czech}, // Czech wins even over a Slovak row
        {{en, sk}, Lang::Slovak, Lang::Slovak},
        {{en, czOff, sk}, Lang::Slovak, Lang::Slovak}, // a disabled row counts as absent
        {{en, cz}, Lang::Czech, Lang::Czech},
        {{en, cz}, Lang::German, Lang::English},
        {{en, cz, skOff}, Lang::Unknown, Lang::English},
        {{en, czOff}, Lang::Czech, Lang::English},
        {{cz, sk}, Lang::German, Lang::Czech}, // no English row: the first enabled one
        {{czOff, sk}, Lang::Japanese, Lang::Slovak},
        {{}, Lang::Czech, Lang::English},
    };
    for (const Case& c : cases) {
        service->gameLanguages = c.rows;
        EXPECT_EQ(service->FallbackToLanguage(c.desired), c.expected)
            << SystemLanguageName(c.desired) << " over " << c.rows.size() << " rows";
    }
    // The device language passes through the same fallback, so a Slovak device gives Czech.
    service->gameLanguages = {en, cz};
    Device::SetSystemLanguageOverride(Lang::Slovak);
    EXPECT_EQ(service->GetSystemLanguage(), Lang::Czech);
}

TEST_F(LocalizationTest, StartUpFillsTheDefaultTableWithTheSavedLanguageUnchanged)
{
    // With an enabled Czech row the fallback would turn Slovak into Czech. Start-up keeps Slovak
    // because the saved language has an enabled row of its own, and it fills only the default
    // table.
    service->gameLanguages = {Row(Lang::English, "English"), Row(Lang::Czech, "Czech"), Row(Lang::Slovak, "Slovak")};
    StartIn(Lang::Slovak);
    EXPECT_EQ(LocalizationManager::Instance, service);
    EXPECT_EQ(service->CurrentLanguage, Lang::Slovak) << "the saved language skips the fallback";
    EXPECT_EQ(service->GetText(1), "Dobry den");
    EXPECT_TRUE(service->m_Database.empty());
    EXPECT_EQ(service->GetCurrentGameLanguage()->fileName, "Slovak");
}

TEST_F(LocalizationTest, StartUpRecoversFromASavedLanguageWithoutAnEnabledRow)
{
    struct Case {
        std::vector<GameLanguage> rows;
        Lang saved;
        Lang expected;
        const char* hello;
    };
    // Here the saved language has no usable row, so start-up does take the fallback and logs it.
    // In the last case saved English has no row and there is no other English to fall to, so the
    // first enabled row, Czech, is loaded and text 1 is "Ahoj".
    const Case cases[] = {
        {{Row(Lang::English, "English"), Row(Lang::Czech, "Czech")}, Lang::German, Lang::English, "Hello"},
        {{Row(Lang::English, "English"), Row(Lang::Czech, "Czech", false)}, Lang::Czech, Lang::English, "Hello"},
        {{Row(Lang::Czech, "Czech"), Row(Lang::Slovak, "Slovak")}, Lang::English, Lang::Czech, "Ahoj"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        service->gameLanguages = c.rows;
        // The service is reused for each case. Without this, "Hello" left from the first case
        // could make the second pass though nothing was loaded.
        service->m_DefaultDatabase.clear();
        StartIn(c.saved);
        EXPECT_EQ(service->CurrentLanguage, c.expected);
        EXPECT_EQ(service->GetText(1), c.hello);
        EXPECT_TRUE(log.Contains("has no enabled language row"));
    }
}

// A disabled row counts as absent, so there is nothing to read: lookups answer with empty strings
// and the current row is null, which callers of GetCurrentGameLanguage have to expect.
TEST_F(LocalizationTest, StartUpWithoutAnyEnabledRowLeavesEmptyTablesAndSaysSo)
{
    LogCapture log;
    service->gameLanguages = {Row(Lang::English, "English", false)};
    StartIn(Lang::English);
    EXPECT_TRUE(service->m_DefaultDatabase.empty());
    EXPECT_EQ(service->GetText(1), "");
    EXPECT_EQ(service->GetCurrentGameLanguage(), nullptr);
    EXPECT_TRUE(log.Contains("no enabled language row"));
    service->Load(Lang::Czech, true); // still nothing to load, and no crash
    EXPECT_EQ(service->GetText(1), "");
}

TEST_F(LocalizationTest, AMissingResourceLeavesTablesAndLanguageAsTheyWere)
{
    StartIn(Lang::English);
    // The row stays enabled while its file is gone, so the failure comes at the read, after the
    // language was chosen. Load must not change the current language or the main table before the
    // read has succeeded; text 1 still comes from the default table.
    std::filesystem::remove(dir / "Texts" / "Czech.txt");
    service->Load(Lang::Czech, false);
    EXPECT_EQ(service->CurrentLanguage, Lang::English);
    EXPECT_TRUE(service->m_Database.empty());
    EXPECT_EQ(service->GetText(1), "Hello");
}

// Unlike start-up, Load sends the wanted language through the fallback first. The default table
// stays as start-up filled it, so texts missing in Czech come out in English, and id 4, which
// neither table has, comes out empty.
TEST_F(LocalizationTest, SwitchingLoadsTheMainTableAndKeepsTheStartLanguageAsFallback)
{
    StartIn(Lang::English);
    service->Load(Lang::Slovak, false); // no Slovak row: Czech
    EXPECT_EQ(service->CurrentLanguage, Lang::Czech);
    EXPECT_EQ(service->GetText(1), "Ahoj");
    EXPECT_EQ(service->GetText(2), "Two") << "empty Czech text: the English default";
    EXPECT_EQ(service->GetText(3), "Only in English");
    EXPECT_EQ(service->GetText(4), "");
}

TEST_F(LocalizationTest, OnlyActiveLabelsAreRefreshedAndAnUnforcedReloadOfTheSameLanguageReadsNothing)
{
    StartIn(Lang::English);
    auto* shown = GameObject::Create("Shown")->AddComponent<StaticLabel>();
    auto* filled = GameObject::Create("Filled")->AddComponent<DynamicLabel>();
    GameObject* panel = GameObject::Create("ClosedPanel");
    auto* hiddenStatic = GameObject::Create("Title", panel->transform())->AddComponent<StaticLabel>();
    auto* hiddenDynamic = GameObject::Create("Count", panel->transform())->AddComponent<DynamicLabel>();
    // Only the parent is switched off. The labels below it are inactive through the hierarchy, so
    // a check of their own flag alone would refresh them.
    panel->SetActive(false);

    service->Load(Lang::Czech, false);
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_EQ(filled->refreshes, 1);
    EXPECT_EQ(filled->shown, "Ahoj") << "the refill sees the new language";
    EXPECT_EQ(hiddenStatic->refreshes, 0);
    EXPECT_EQ(hiddenDynamic->refreshes, 0);

    // Changing the file behind the service's back makes a reread visible: "Ahoj" means the table
    // in memory was kept, "Nazdar" that the file was read again, which for the current language
    // takes the force argument.
    Write("Czech", "1 Nazdar\n");
    service->Load(Lang::Czech, false);
    EXPECT_EQ(service->GetText(1), "Ahoj") << "same language, not forced: nothing reread";
    EXPECT_EQ(shown->refreshes, 2) << "but the labels are refreshed all the same";
    service->Load(Lang::Czech, true);
    EXPECT_EQ(service->GetText(1), "Nazdar");
}

TEST_F(LocalizationTest, StoringTheLanguageSavesTheGlobalSettingsSlot)
{
    StartIn(Lang::English);
    service->Load(Lang::Czech, false);
    EXPECT_EQ(save->LastSavedData.globalSettings->GameLanguage, Lang::English) << "Load alone saves nothing";
    service->StoreCurrentLanguage();
    EXPECT_EQ(save->LastSavedData.globalSettings->GameLanguage, Lang::Czech);
    // Spoils the value in memory, so that Czech can come back only from the stored slot and not
    // from what StoreCurrentLanguage left in the object.
    save->LastSavedData.globalSettings->GameLanguage = Lang::German;
    save->LoadSpecific(SaveLoadThis::globalSettings);
    EXPECT_EQ(save->LastSavedData.globalSettings->GameLanguage, Lang::Czech);
}

// FormatText replaces only a well-formed placeholder whose argument exists. With the single
// argument "Bob", {0} is filled, while {x}, {1} and a lone brace stay in the text as written, so a
// translator's slip shows on screen instead of stopping the game.
TEST_F(LocalizationTest, MalformedPlaceholdersInATranslatedTextNeverThrow)
{
    Write("English", "50 Kick {x} out {\n51 {0} is out!\n52 {1} and {\n");
    StartIn(Lang::English);
    for (int id : {50, 51, 52}) EXPECT_NO_THROW(FormatText(service->GetText(id), {"Bob"}));
    EXPECT_EQ(FormatText(service->GetText(50), {"Bob"}), "Kick {x} out {");
    EXPECT_EQ(FormatText(service->GetText(51), {"Bob"}), "Bob is out!");
    EXPECT_EQ(FormatText(service->GetText(52), {"Bob"}), "{1} and {");
}

// The first service to start owns the static instance. A later one must not take it over, either
// during its own start-up or a frame later. When the owner is destroyed the instance becomes null
// and is not passed on.
TEST_F(LocalizationTest, ASecondServiceGivesWayToTheFirst)
{
    StartIn(Lang::English);
    auto* second = GameObject::Create("Second")->AddComponent<LocalizationManager>();
    second->gameLanguages = service->gameLanguages;
    second->AwakeInitialize();
    EXPECT_EQ(LocalizationManager::Instance, service);
    engine.Step(1.0 / 60);
    EXPECT_EQ(LocalizationManager::Instance, service);
    GameObject::Destroy(service->gameObject());
    engine.Step(1.0 / 60);
    EXPECT_EQ(LocalizationManager::Instance, nullptr);
}

TEST_F(LocalizationTest, TheDeviceLanguageCheckFollowsTheDeviceEverySecond)
{
    StartIn(Lang::English);
    auto* label = GameObject::Create("Shown")->AddComponent<StaticLabel>();
    Device::SetSystemLanguageOverride(Lang::Czech);
    service->StartRoutine(service->CheckSystemLanguage());
    // The frame counts lie on both sides of the one-second wait: after 30 frames the check has not
    // acted yet, after 70 in all it has. The 130 frames that follow cover further checks, which
    // find the device language already current and leave the labels alone.
    engine.StepFrames(30);
    EXPECT_EQ(service->CurrentLanguage, Lang::English) << "waits a second first";
    engine.StepFrames(40);
    EXPECT_EQ(service->CurrentLanguage, Lang::Czech);
    EXPECT_EQ(label->refreshes, 1);
    engine.StepFrames(130);
    EXPECT_EQ(label->refreshes, 1) << "the device language is current: nothing to do";

    Device::SetSystemLanguageOverride(Lang::German); // no row: English is loaded, never German
    engine.StepFrames(65);
    EXPECT_EQ(service->CurrentLanguage, Lang::English);
    const int before = label->refreshes;
    // The current language can never equal German, so each check calls Load again. Load refreshes
    // the labels even when it rereads nothing, which gives at least two more refreshes in 130
    // frames.
    engine.StepFrames(130);
    EXPECT_GE(label->refreshes, before + 2) << "a language without a row refreshes every second";
}
