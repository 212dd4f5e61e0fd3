/*
 * Plays the main menu the way a player would, in a headless engine: buttons are pressed, panels
 * are opened through the hub's spawner, and frames are stepped until routines and animations have
 * run. Results are read from the hub's saved data, the active scene, the live panels and sometimes
 * the drawn pixels. The fixture loads the menu scene over an in-memory store for each of its
 * tests; the portrait and name rules need no engine at all. The kill test works with a store on
 * disk, shared between a forked child and its parent, and returns to the in-memory store at its
 * end. Log, Screen, Device and PlayerPrefs are process-wide, so a test that changes them also
 * affects whatever runs next.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/ui/ReadableLayout.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/counters/LevelUpController.h"
#include "game/counters/LevelUpManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/SaveLoadThis.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/menu/QuitGameController.h"
#include "game/menu/StarButtonController.h"
#include "game/menu/UI_Panel_ChooseLanguage.h"
#include "game/menu/UI_Panel_ChoosePlayerImageAndName.h"
#include "game/menu/UI_Panel_GameOptions.h"
#include "game/menu/UI_Panel_QuitGame.h"
#include "tests/support/TempDir.h"
#include "game/counters/DiamondsController.h"
#include "game/counters/EnergyController.h"
#include "game/counters/MoneyController.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelSpawner.h"
#include "game/ui/UiTheme.h"
#include "game/screen/PhoneNotchFixer.h"
#include "engine/platform/Resources.h"
#include <set>
#include "tests/support/StoredSlot.h"

using namespace engine;

namespace {

TEST(PlayerPanelRules, PortraitRowsAndNames)
{
    struct Case { int n, r; std::vector<int> perRow; };
    // The expected rows are filled from the front, with the shortfall in the last one: 7 portraits
    // in 3 rows give 3, 3 and 1, not 3, 2 and 2.
    for (const Case& c : {Case{9, 3, {3, 3, 3}}, Case{10, 2, {5, 5}}, Case{7, 3, {3, 3, 1}}}) {
        std::vector<int> counts(size_t(c.r), 0);
        // The returned row indexes counts directly, so it has to stay within 0 to r - 1.
        for (int k = 0; k < c.n; ++k) ++counts[size_t(UI_Panel_ChoosePlayerImageAndName::RowOfPortrait(k, c.n, c.r))];
        EXPECT_EQ(counts, c.perRow) << c.n << " in " << c.r;
    }
    // The genders split at half the portraits: of 8, indices 0 to 3 are men and 4 to 7 women. The
    // two cases sit on either side of that border.
    EXPECT_EQ(PlayerSettingsManager::GenderOfIndex(4, 8), CharacterGender::Female);
    EXPECT_EQ(PlayerSettingsManager::GenderOfIndex(3, 8), CharacterGender::Male);
    struct Name { const char* typed; const char* stored; };
    // Outer blanks go first, and a name with nothing left becomes "Nick". Markup is kept as typed.
    // The limit of 16 counts characters, not bytes: the Czech sample has 18 characters and loses
    // its last two, although its accented letters take two bytes each in UTF-8.
    for (const Name& c : {Name{"  Bob  ", "Bob"}, Name{"", "Nick"}, Name{"   ", "Nick"},
                          Name{"<b>Max</b>", "<b>Max</b>"}, Name{"Abcdefghijklmnopqrst", "Abcdefghijklmnop"},
                          Name{"Žluťoučký kůň úpěl", "Žluťoučký kůň úp"}})
        EXPECT_EQ(UI_Panel_ChoosePlayerImageAndName::CleanPlayerName(c.typed, 16), c.stored) << c.typed;
}

// Holds a running main menu for a new player. The engine is a member, so it exists before the
// constructor body loads the scene and is still alive while the destructor body runs.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest()
    {
        Log::SetQuiet(true);
        Screen::SetSize(1080, 1920);
        Device::SetScreenSize(1080, 1920);
        // The in-memory store is chosen before the scene loads, so that the game starts from an
        // empty save and no test leaves anything on disk.
        PlayerPrefs::UseInMemory();
        // The builders have to be registered before a scene can be loaded by its name.
        RegisterSceneBuilders();
        SceneManager::Get().LoadSceneNow("_00_MainMenu");
        engine.StepFrames(3, kDt);
        // Taken after the first frames, once the loaded scene has set the instance. The fixture
        // does not own the hub.
        hub = PernamentScene::instance;
    }
    ~MainMenuTest() override
    {
        Device::Reset();
        Log::SetQuiet(false);
    }
    // Gives null when no such object is live, which the tests also use to show that a panel has
    // closed.
    template <typename T>
    T* Find() const { return engine.FindObjectOfType<T>(); }
    // 40 frames of 0.05 s are 2 s, enough here for a panel to open or close completely.
    void Settle() { engine.StepFrames(40, kDt); }
    // Looks the data up through the hub on each call, so tests read and change the live save, not
    // a copy.
    PlayerSavedData& Player() { return *hub->saveLoadMgr->LastSavedData.PlayerSavedData; }
    std::string Active() const { return SceneManager::Get().GetActiveScene()->name(); }

    // 20 frames make a second, so the 200 frames used for a scene switch are 10 s.
    static constexpr double kDt = 0.05;
    Engine engine;
    PernamentScene* hub = nullptr;
};

TEST_F(MainMenuTest, NewPlayerPicksAPortraitBeforeTheOneSceneSwitch)
{
    ASSERT_NE(hub, nullptr);
    // -1 stands for a player who has not picked a portrait yet; it is what makes the start button
    // open the panel instead of the city.
    ASSERT_EQ(Player().PlayerPictureID, -1);
    auto* start = Find<StarButtonController>();
    ASSERT_NE(start, nullptr);
    start->startButton->Press();
    Settle();
    auto* panel = Find<UI_Panel_ChoosePlayerImageAndName>();
    ASSERT_NE(panel, nullptr);
    start->startButton->Press();  // a second press while the panel is open
    Settle();
    // The second press must not stack another panel over the first.
    EXPECT_EQ(engine.FindObjectsOfType<UI_Panel_ChoosePlayerImageAndName>().size(), 1u);
    ASSERT_EQ(panel->Selector->AllSelectableButons.size(), 10u);

    // Closed without a choice: nothing stored, no switch, start works again.
    panel->UIOpenable->ClosingButton->Press();
    Settle();
    EXPECT_EQ(Find<UI_Panel_ChoosePlayerImageAndName>(), nullptr);
    EXPECT_EQ(Player().PlayerPictureID, -1);
    EXPECT_EQ(Active(), "_00_MainMenu");

    start->startButton->Press();
    Settle();
    // The panel found earlier was destroyed on closing, so the pointer has to be looked up again.
    panel = Find<UI_Panel_ChoosePlayerImageAndName>();
    ASSERT_NE(panel, nullptr);
    panel->Selector->AllSelectableButons[5]->ImageButton->Press();  // the first woman of ten
    // Trimming turns this into "<b>Bo": the blanks go and the unclosed tag stays as part of the
    // name.
    panel->TMPInput->SetText("  <b>Bo  ");
    // With rich text off, the input shows the tag as plain letters instead of applying it.
    EXPECT_FALSE(panel->TMPInput->textComponent->richText());
    // Both presses come before the next frame, like a fast double tap, and must end in the same
    // state as a single one.
    panel->ProgressButton->Press();
    panel->ProgressButton->Press();
    engine.StepFrames(200, kDt);
    EXPECT_EQ(Player().PlayerPictureID, 5);
    EXPECT_EQ(Player().playerGender, CharacterGender::Female);
    EXPECT_EQ(Player().PlayerName, "<b>Bo");
    EXPECT_EQ(Active(), "_01_City_Main");
}

TEST_F(MainMenuTest, ReturningPlayerGoesStraightToTheCity)
{
    // A stored portrait is enough to skip the panel; the name is left as it was.
    Player().PlayerPictureID = 3;
    Find<StarButtonController>()->startButton->Press();
    engine.Step(kDt);
    EXPECT_EQ(Find<UI_Panel_ChoosePlayerImageAndName>(), nullptr);
    engine.StepFrames(200, kDt);
    EXPECT_EQ(Active(), "_01_City_Main");
}

// A store written with more portraits than this build has: the last portrait
// stands in for it (and says so), and confirming keeps a real picture.
TEST_F(MainMenuTest, SavedPortraitBeyondThePortraitsIsClampedOnOpen)
{
    // Ten portraits have the indices 0 to 9, so 14 has to fall back to 9.
    Player().PlayerPictureID = 14;
    Player().PlayerName = "Ann";
    // The capture has to exist before the panel opens, because the clamping is logged during
    // opening.
    LogCapture log;
    RoutineHandle open = hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel<UI_Panel_ChoosePlayerImageAndName>());
    Settle();
    auto* panel = Find<UI_Panel_ChoosePlayerImageAndName>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Selector->AllSelectableButons.size(), 10u);
    EXPECT_EQ(panel->Selector->CurrentSelectedButton.get(), panel->Selector->AllSelectableButons[9].get());
    EXPECT_TRUE(log.Contains("Saved portrait 14 is beyond the 10 portraits"));

    // Nothing selected at all: the stored picture stays, only the name is taken.
    panel->Selector->CurrentSelectedButton = nullptr;
    panel->TMPInput->SetText("Bea");
    // Called directly instead of through the progress button, so the panel stays open for the
    // second half of the test.
    panel->StorePlayerNameAndSelectedImage();
    EXPECT_EQ(Player().PlayerPictureID, 14);
    EXPECT_EQ(Player().PlayerName, "Bea");

    // Index 9 lies in the upper half of ten, so confirming it also stores the female gender.
    panel->Selector->AllSelectableButons[9]->ImageButton->Press();
    panel->ProgressButton->Press();
    Settle();
    // Confirming closes the panel, and the routine that opened it ends with it.
    EXPECT_FALSE(open.IsRunning());
    EXPECT_EQ(Player().PlayerPictureID, 9);
    EXPECT_EQ(Player().playerGender, CharacterGender::Female);
}

TEST_F(MainMenuTest, TheCityShowsThePlayersCounters)
{
    Player().PlayerPictureID = 3;
    // Set before the switch, so the city's counters find the amount when they are created.
    Player().MoneyCount = 1234;
    Find<StarButtonController>()->startButton->Press();
    engine.StepFrames(200, kDt);
    ASSERT_EQ(Active(), "_01_City_Main");
    auto* money = Find<MoneyController>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->shownText(), "1234");
    auto* diamonds = Find<DiamondsController>();
    ASSERT_NE(diamonds, nullptr);
    // The test sets no diamonds, so the expected text is taken from the save instead of a fixed
    // number.
    EXPECT_EQ(diamonds->shownText(), std::to_string(Player().DimondsCount));
    EXPECT_NE(Find<EnergyController>(), nullptr);
    // The level-up manager belongs to the hub, which outlives the menu, and must now point at the
    // controller of the city scene.
    EXPECT_EQ(hub->levelUpManager->Controller.get(), Find<LevelUpController>());
    // Without this, the comparison above would also hold if both sides were null.
    EXPECT_NE(hub->levelUpManager->Controller.get(), nullptr);
}

TEST_F(MainMenuTest, SlovakFallsBackToCzechAndClosingSavesIt)
{
    hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel<UI_Panel_GameOptions>());
    Settle();
    auto* options = Find<UI_Panel_GameOptions>();
    ASSERT_NE(options, nullptr);
    // The language panel opens over the options panel, which stays alive and is checked again at
    // the end.
    options->ChooseLanguageBtnCtrl->btnController->Button->Press();
    Settle();
    auto* languages = Find<UI_Panel_ChooseLanguage>();
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->LocalizedTextList.size(), 2u);
    // Slovak is not one of the two languages on offer, so the manager settles on Czech, and Czech
    // is also what gets saved.
    hub->localizationManager->Load(SystemLanguage::Slovak, false);
    EXPECT_EQ(hub->localizationManager->CurrentLanguage, SystemLanguage::Czech);
    languages->UIOpenable->ClosingButton->Press();
    Settle();
    EXPECT_EQ(hub->saveLoadMgr->LastSavedData.globalSettings->GameLanguage, SystemLanguage::Czech);
    // The options panel underneath has to refresh its label after the language panel closes.
    EXPECT_EQ(options->ChooseLanguageBtnCtrl->btnController->EndButtonText->text(), "Čeština");
}

TEST_F(MainMenuTest, BackKeyQuitsOnlyAfterASecondAndTheHoldIsThePanelsOwn)
{
    Device::PressBack();
    engine.Step(kDt);
    auto* panel = Find<UI_Panel_QuitGame>();
    ASSERT_NE(panel, nullptr);
    // The panel holds time while it is shown, so its own opening and the one-second wait have to
    // run on unscaled time.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Steps at most 100 frames, 5 s, and stops as soon as the panel is open, so the next back
    // press falls inside the first second.
    ASSERT_TRUE(engine.StepUntil([&] { return bool(panel->PanelRoutine); }, 100, kDt));  // open
    Device::PressBack();
    engine.StepFrames(2, kDt);
    // The early press is ignored: it neither quits nor opens a second panel.
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(engine.FindObjectsOfType<UI_Panel_QuitGame>().size(), 1u);

    // Another holder's stop outlives the panel.
    TimeHold other = Time::Hold();
    panel->buttonNo->Press();
    Settle();
    // Closing the panel gives back only its own hold; time runs again once the last holder lets
    // go.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    other.Release();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hub->quitGameController->quitPanelVisible);

    Device::PressBack();
    engine.StepFrames(60, kDt);  // opened and past 1 s of real time
    Device::PressBack();
    engine.StepFrames(2, kDt);
    EXPECT_TRUE(Device::QuitRequested());
}

// Destroying the object skips the panel's normal closing, so the hold and the controller's visible
// flag have to be cleared by the destruction itself. Otherwise the game would stay frozen and the
// back key would still count the panel as open.
TEST_F(MainMenuTest, QuitPanelDestroyedUnclosedGivesTimeBack)
{
    Device::PressBack();
    engine.StepFrames(2, kDt);
    auto* panel = Find<UI_Panel_QuitGame>();
    ASSERT_NE(panel, nullptr);
    GameObject::Destroy(panel->gameObject());
    engine.Step(kDt);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hub->quitGameController->quitPanelVisible);
}

TEST_F(MainMenuTest, QuitPauseAndFocusLossEachStoreEveryChangedSlot)
{
    DataToSave& d = hub->saveLoadMgr->LastSavedData;
    // All three events run on the same game, so each round needs fresh changes or there would be
    // nothing left to store.
    for (int which = 0; which < 3; ++which) {
        // Changes no save has stored yet, in several slots.
        d.PlayerSavedData->MoneyCount += 10;
        d.CurrentCityData->LastlevelData.progress += 1;
        // The round number picks the flag, so each round turns on one that the rounds before did
        // not touch.
        d.AllObjectSavedData->AllObjects[which] = true;
        d.leagueData->LeagueProgress += 2;
        // Cleared after the changes, so the log holds just the writes caused by the event below.
        PlayerPrefs::WriteLog().clear();
        if (which == 0) engine.SendApplicationQuit();
        if (which == 1) engine.SendApplicationPause(true);
        if (which == 2) engine.SendApplicationFocus(false);
        // A set ignores the order of the writes and repeated writes of the same key.
        std::set<std::string> keys(PlayerPrefs::WriteLog().begin(), PlayerPrefs::WriteLog().end());
        // The exact match also shows that unchanged slots, such as the settings, are not written.
        EXPECT_EQ(keys, (std::set<std::string>{"PlayerData", "CityData", "AllObjects", "leagueData"})) << which;
        // Asks about all eight slots, so the four left alone here must match the store as well.
        EXPECT_TRUE(StoreHolds(*d.timeStampData) && StoreHolds(*d.CurrentCityData) && StoreHolds(*d.PlayerSavedData) &&
                    StoreHolds(*d.AllObjectSavedData) && StoreHolds(*d.TutorialProgressData) &&
                    StoreHolds(*d.globalSettings) && StoreHolds(*d.leagueData) && StoreHolds(*d.pawnShopData))
            << which;
    }
}

TEST_F(MainMenuTest, ScreenshotsOfTheMenuAndItsPanels)
{
    // Created before the step below, so that there is a drawn frame to write out.
    FrameRenderer frames(engine);
    const std::string dir = (std::filesystem::current_path() / "menu_screenshots").string();
    HeadlessBackend shots(dir);
    engine.Step(kDt);
    EXPECT_TRUE(shots.WriteScreenshot(Screen::frame(), "main_menu"));
    uitest::ExpectReadableLayout("main_menu");
    // Gives the panel 1.5 s to open, takes the picture, then closes it and waits as long again, so
    // that it does not show up in the next picture.
    auto shoot = [&](const char* name, Routine r) {
        RoutineHandle h = hub->panelSpawner->StartRoutine(std::move(r));
        engine.StepFrames(30, kDt);
        EXPECT_TRUE(shots.WriteScreenshot(Screen::frame(), name));
        uitest::ExpectReadableLayout(name);
        for (auto* p : engine.FindObjectsOfType<UI_Panel_Logic_Abstact>()) p->ClearPanelRoutine();
        engine.StepFrames(30, kDt);
    };
    shoot("options_panel", hub->panelSpawner->CreatePanel<UI_Panel_GameOptions>());
    shoot("language_panel", hub->panelSpawner->CreatePanel<UI_Panel_ChooseLanguage>());
    shoot("player_panel", hub->panelSpawner->CreatePanel<UI_Panel_ChoosePlayerImageAndName>());
}

// The chosen language wears the theme's ring; choosing another moves it.
TEST_F(MainMenuTest, ChosenLanguageWearsTheSelectedRing)
{
    hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel<UI_Panel_ChooseLanguage>());
    Settle();
    auto* languages = Find<UI_Panel_ChooseLanguage>();
    ASSERT_NE(languages, nullptr);
    const auto& buttons = languages->Selector->AllSelectableButons;
    ASSERT_EQ(buttons.size(), 2u);
    const Color ring = GameTheme().selectedBorder;
    // Compares the border colour with the theme's, so a change of theme does not break the test.
    auto ringed = [&](size_t i) { return buttons[i]->buttonBGImage->box.borderColor == ring; };
    // The first button is the language in use when the panel opens.
    EXPECT_TRUE(ringed(0));
    EXPECT_FALSE(ringed(1));
    buttons[1]->Button->Press();
    Settle();
    EXPECT_FALSE(ringed(0));
    EXPECT_TRUE(ringed(1));
}

// The options' switches show on and off by themselves (knob side and colour), and a
// button that cannot be used looks it: checked on the drawn frame.
TEST_F(MainMenuTest, OptionsSwitchesShowOnAndOffAndAnUnusableButtonLooksIt)
{
    FrameRenderer frames(engine);
    RoutineHandle h = hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel<UI_Panel_GameOptions>());
    Settle();
    auto* options = Find<UI_Panel_GameOptions>();
    ASSERT_NE(options, nullptr);
    // Reads the pixel at the fraction u of the rect's width, halfway up. It draws a new frame
    // first, so changes made just before are seen. World y grows upwards while frame rows count
    // from the top, hence the flip: on a screen 1920 high, y 100 is row 1819.
    auto pixel = [&](engine::RectTransform* rect, float u) {
        engine::FrameRenderer::RenderFrame();
        const Rect r = rect->worldRect();
        return Screen::frame().Get(static_cast<int>(r.x + r.width * u),
                                   Screen::height() - 1 - static_cast<int>(r.y + r.height * 0.5f));
    };
    // The threshold leaves room for slight shading; an exact 255 would be too strict.
    auto white = [](Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    auto* sound = options->SoundToggle->ToggleImage->rectTransform();
    // The pixel checks below assume that sound starts switched on.
    ASSERT_TRUE(hub->saveLoadMgr->LastSavedData.globalSettings->EnableSound);
    EXPECT_TRUE(white(pixel(sound, 0.72f)));   // the knob at the right
    EXPECT_FALSE(white(pixel(sound, 0.08f)));
    // The knob is at the right, so a point near the left edge shows the bare track.
    const Color32 onTrack = pixel(sound, 0.1f);
    EXPECT_GT(onTrack.g, onTrack.r + 40);      // a green track

    options->SoundToggle->sliderButton->Press();
    engine.StepFrames(2, kDt);
    ASSERT_FALSE(hub->saveLoadMgr->LastSavedData.globalSettings->EnableSound);
    // 0.28 mirrors the 0.72 used for the switched-on knob.
    EXPECT_TRUE(white(pixel(sound, 0.28f)));   // the knob moved to the left
    EXPECT_FALSE(white(pixel(sound, 0.94f)));
    const Color32 offTrack = pixel(sound, 0.92f);
    // Grey has nearly equal channels, so green and red may differ by less than 30, where the green
    // track needed more than 40.
    EXPECT_LT(std::abs(offTrack.g - offTrack.r), 30);  // a grey track

    engine::Button* close = options->UIOpenable->ClosingButton.get();
    auto* closeRect = close->rectTransform();
    // Sampled before the button is disabled, as the measure for the same point afterwards.
    const Color32 usable = pixel(closeRect, 0.3f);
    close->SetInteractable(false);
    engine.StepFrames(1, kDt);
    const Color32 unusable = pixel(closeRect, 0.3f);
    EXPECT_LT(unusable.r + 40, usable.r);
    (void)h;
}

// Every language the game ships a text file for.
std::vector<SystemLanguage> ShippedLanguages()
{
    std::vector<SystemLanguage> out;
    // Relies on Unknown coming after all real languages and on the values being contiguous from 0.
    // Languages without a text file are passed over.
    for (int k = 0; k < static_cast<int>(SystemLanguage::Unknown); ++k) {
        const auto language = static_cast<SystemLanguage>(k);
        if (std::filesystem::exists(Resources::DataDir() / "Texts" / (std::string(SystemLanguageName(language)) + ".txt")))
            out.push_back(language);
    }
    return out;
}

// The phone shapes the game meets: the menu keeps its layout on each, fitted
// into the safe area, and every panel reads in every language.
TEST_F(MainMenuTest, MenuAndPanelsReadOnEveryScreenShapeInEveryLanguage)
{
    struct Shape { const char* name; int w, h; Rect safe; };
    const Shape shapes[] = {
        {"9:19.5 with a notch", 1080, 2340, Rect(0, 80, 1080, 2220)},
        {"9:16", 1080, 1920, Rect(0, 0, 1080, 1920)},
        {"2:3", 1080, 1620, Rect(0, 0, 1080, 1620)},
        {"landscape window", 1920, 1080, Rect(0, 0, 1920, 1080)},
    };
    const std::vector<SystemLanguage> languages = ShippedLanguages();
    // With a single language, the comparison of start texts at the end would prove nothing.
    ASSERT_GE(languages.size(), 2u);
    std::set<std::string> startTexts;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Screen and Device both carry the size and have to agree before the safe area is set
        // within it.
        Screen::SetSize(shape.w, shape.h);
        Device::SetScreenSize(shape.w, shape.h);
        Device::SetSafeArea(shape.safe);
        Settle();
        const auto fitters = engine.FindObjectsOfType<PhoneNotchFixer>();
        // Keeps the loop below from passing without checking anything.
        ASSERT_FALSE(fitters.empty());
        for (const PhoneNotchFixer* fixer : fitters) {
            // Anchors are fractions of the screen: the notched shape has its safe area from 80 to
            // 2300 of 2340, so the anchors are about 0.034 and 0.983.
            EXPECT_NEAR(fixer->MainPanel->anchorMin().y, shape.safe.y / shape.h, 1e-4);
            EXPECT_NEAR(fixer->MainPanel->anchorMax().y, shape.safe.yMax() / shape.h, 1e-4);
            EXPECT_NEAR(fixer->MainPanel->anchorMax().x, shape.safe.xMax() / shape.w, 1e-4);
        }
        for (SystemLanguage language : languages) {
            const std::string where = std::string(shape.name) + ", " + SystemLanguageName(language) + ": ";
            LocalizationManager::Instance->Load(language, true);
            Settle();
            startTexts.insert(Find<StarButtonController>()->startButton->gameObject()->GetComponentInChildren<Text>()->text());
            uitest::ExpectReadableLayout(where + "main menu");
            // A routine is used up when it is started, so the table holds functions that build a
            // new one for each shape and language.
            const std::pair<const char*, Routine (*)(UI_PanelSpawner*)> panels[] = {
                {"options", [](UI_PanelSpawner* s) { return s->CreatePanel<UI_Panel_GameOptions>(); }},
                {"language", [](UI_PanelSpawner* s) { return s->CreatePanel<UI_Panel_ChooseLanguage>(); }},
                {"player", [](UI_PanelSpawner* s) { return s->CreatePanel<UI_Panel_ChoosePlayerImageAndName>(); }},
            };
            for (const auto& [name, open] : panels) {
                RoutineHandle h = hub->panelSpawner->StartRoutine(open(hub->panelSpawner.get()));
                engine.StepFrames(30, kDt);
                // If the panel had failed to open, the layout check below would look at the bare
                // menu and could still pass.
                EXPECT_FALSE(engine.FindObjectsOfType<UI_Panel_Logic_Abstact>().empty()) << where << name;
                uitest::ExpectReadableLayout(where + name + " panel");
                for (auto* p : engine.FindObjectsOfType<UI_Panel_Logic_Abstact>()) p->ClearPanelRoutine();
                engine.StepFrames(30, kDt);
            }
        }
    }
    // Each language must give its own start text, the same on all shapes. A language that fell
    // back to another's text would make the set smaller.
    EXPECT_EQ(startTexts.size(), languages.size());
}

// A change that was saved survives the process being killed.
TEST(SavedChanges, SurviveSigkill)
{
    // Declared first, so the directory outlives everything below that uses it.
    const test_support::TempDir root("kill");
    const std::filesystem::path dir = root.path();
    // Forked before this test creates an engine, so parent and child share nothing of the game but
    // the directory.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetQuiet(true);
        PlayerPrefs::Open(dir.string());
        Engine e;
        auto* save = GameObject::Create("Save")->AddComponent<SaveLoadManager>();
        save->AwakeInitialize();
        save->LastSavedData.PlayerSavedData->MoneyCount = 4321;
        save->SaveSpecific(SaveLoadThis::PlayerData);
        // SIGKILL cannot be caught, so no destructor, exit handler or buffered write gets a chance
        // to finish the save. What SaveSpecific has stored by now is all there is.
        raise(SIGKILL);
        // Only reached if the signal could not be raised. It keeps the child from running on into
        // the parent's part of the test, and the parent then sees a normal exit and fails.
        _exit(0);
    }
    int status = 0;
    // The parent must not open the store before the child is dead.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    PlayerPrefs::Open(dir.string());
    Engine e;
    auto* save = GameObject::Create("Save")->AddComponent<SaveLoadManager>();
    save->AwakeInitialize();
    EXPECT_EQ(save->LastSavedData.PlayerSavedData->MoneyCount, 4321);
    // Leaves the directory's store before the directory goes away, so later tests do not use it.
    PlayerPrefs::UseInMemory();
}

} // namespace
