/*
 * Builds the result screens with BuildGarageResultUI, drives their routines by stepping the engine
 * in fixed 0.05 s steps, and checks texts, colours, sounds, saved progress and rendered pixels.
 * InstallResultScreens puts its own screens in front of those already on the GamePlayManager, so a
 * NotingScreens object is set first and its log shows which steps still reach it. The routines
 * wait for the player's OK, so each test that runs one must invoke that button's onClick itself
 * once it has grown in. One test only fills the goal panel and runs no routine.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ReadableLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/auction/AuctionDesignData.h"
#include "game/auction/GamePlayManager.h"
#include "game/garage/CharacterPortraits.h"
#include "game/core/PlayerPrefs.h"
#include "game/result/GarageResultScreens.h"
#include "game/result/GarageResultUI.h"
#include "game/result/UI_StorageResult.h"
#include "game/storage/UI_StorageValuePanel.h"
#include "game/scenes/PersistentHubBuilder.h"
#include "tests/result/ResultWorld.h"

namespace {
// Notes the steps that the result screens leave to the screens they wrap.
struct NotingScreens : GarageVisitScreens {
    // Holds one entry per call, in call order, so a single comparison checks both which steps were
    // passed on and how often.
    std::vector<std::string> log;
    engine::Routine Prebidding() override
    {
        log.push_back("prebidding");
        co_return;
    }
    // Must not be reached in the first test: an "inner result" entry would mean the wrapping
    // screens had passed the result on instead of showing their own panel.
    engine::Routine ResultScreen(PlayerManager*) override
    {
        log.push_back("inner result");
        co_return;
    }
};
} // namespace

TEST(GarageResultUI, VisitHookRunsTheSceneHudAndResultScreen)
{
    // The last of the four profits belongs to the player: his 600 is the largest, so his row comes
    // first with "+$600", and the same 600 is added to his level points.
    resulttest::ResultWorld w({0, 0, 0, 600}, StorageGoalType::EarnMoney, 1500, 0);
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* canvas = resulttest::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GarageResultUI ui = BuildGarageResultUI(canvas->GetComponent<engine::RectTransform>());
    auto* visit = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    // The test keeps its own shared pointer because visit->Screens is replaced by
    // InstallResultScreens; the log can still be read through it at the end.
    auto inner = std::make_shared<NotingScreens>();
    visit->Screens = inner;
    InstallResultScreens(*visit, ui);
    // The cast fails unless the install really replaced the screens. The raw pointer stays owned
    // by visit->Screens, so that member must not be reassigned while it is in use.
    auto* screens = dynamic_cast<GarageResultScreens*>(visit->Screens.get());
    ASSERT_NE(screens, nullptr);
    w.h.engine.Step(0.05);

    // Read before any routine runs, as the later checks compare the saved values with these
    // starting ones.
    const int money = w.saved().MoneyCount, points = w.saved().LevelPoints;
    // The HUD's counters are connected: the money shows at once, the level bar is the rewards' target.
    auto* moneyShown = ui.GeneralUI->gameObject()->GetComponentInChildren<MoneyController>();
    ASSERT_NE(moneyShown, nullptr);
    EXPECT_EQ(moneyShown->shownText(), std::to_string(money));
    auto* bar = ui.GeneralUI->gameObject()->GetComponentInChildren<LevelUpController>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w.h.hub->levelUpManager->Controller.get(), bar);
    int shotsTaken = 0;
    // Plays the part of the game loop and of the player: it steps until the routine ends and
    // presses OK whenever the panel is active and its button is at full size. The limit of 4000
    // steps of 0.05 s, 200 s of game time, turns a routine that never ends into a failed check
    // instead of a hang.
    auto runToEnd = [&](engine::Routine r) {
        engine::RoutineHandle h = visit->StartRoutine(std::move(r));
        for (int i = 0; i < 4000 && h.IsRunning(); ++i) {
            w.h.engine.Step(0.05);
            if (ui.resultPanel->gameObject()->activeInHierarchy() &&
                ui.resultPanel->OkButton->transform()->localScale().x >= 1.0f) {
                // Counts the steps in which OK could be pressed, not pictures; only the first one
                // renders and saves. A final count of zero would mean the result panel never
                // offered its button.
                if (shotsTaken++ == 0) {
                    engine::FrameRenderer::RenderFrame();
                    EXPECT_TRUE(engine::Screen::frame().WritePng(std::string(STORAGE_BINARY_DIR) + "/result_screen.png"));
                    uitest::ExpectReadableLayout("result_screen");
                }
                ui.resultPanel->OkButton->onClick.Invoke();
            }
        }
        EXPECT_FALSE(h.IsRunning());
    };
    runToEnd(screens->Prebidding());
    runToEnd(screens->UpdateStorageIndexUI(2, 3));
    EXPECT_EQ(ui.GeneralUI->StorageIndexText->text(), "2/3");
    runToEnd(screens->RunAllPanels());
    EXPECT_EQ(ui.GeneralUI->diamondsCanvasGroup->GetAlpha(), 1.0f);
    runToEnd(screens->ResultScreen(w.players));

    // Prebidding was handed on once, while the storage index, the panels and the result left no
    // entry here.
    EXPECT_EQ(inner->log, std::vector<std::string>{"prebidding"});
    EXPECT_EQ(w.saved().MoneyCount, money);  // the stand-in spin wins nothing by default
    EXPECT_EQ(w.saved().LevelPoints, points + 600);
    EXPECT_EQ(w.level().progress, 600);
    EXPECT_EQ(ui.resultPanel->myPlayersResult[0]->ProgressText_L->thisText->text(), "+$600");
    EXPECT_FALSE(ui.resultPanel->gameObject()->activeSelf());
    EXPECT_GT(shotsTaken, 0);
}

// The goal panel of a beat-the-opponent level shows the first opponent's
// picture and names him by his character asset, as the facility panel does.
TEST(GarageResultUI, BeatTheOpponentGoalShowsHisPictureAndAssetName)
{
    // Set before the hub is loaded, so that whatever the hub reads from the preferences while it
    // is built comes from memory.
    PlayerPrefs::UseInMemory();
    engine::Engine engine;
    engine::SceneManager::Get().Register("Hub", [](engine::Scene& s) { BuildPersistentHub(s); });
    engine::SceneManager::Get().LoadSceneNow("Hub");
    engine.Step(0.05);
    engine::GameObject* canvas = resulttest::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GarageResultUI ui = BuildGarageResultUI(canvas->GetComponent<engine::RectTransform>());
    UI_StorageResult* goal = ui.resultPanel->storageResult.get();
    ASSERT_NE(goal, nullptr);
    ASSERT_TRUE(goal->GoalOpponentImage);

    const CharacterSO* frank = nullptr;
    // Keeps the first character of the city and ignores the rest; the check below stops the test
    // if the city has none, before the pointer is dereferenced.
    for (const CharacterSO* c : GameAuctionData().CharactersOf(MapCityIndex::City_01))
        if (!frank) frank = c;
    ASSERT_NE(frank, nullptr);
    // A copy that differs only in CharacterName, so the two names can be told apart: the goal must
    // read frank->name, and "Shown at the auction" appearing there would fail the text check. The
    // portrait is still the original's.
    CharacterSO renamed = *frank;
    renamed.CharacterName = "Shown at the auction";
    auto* players = engine::GameObject::Create("Players")->AddComponent<PlayerManager>();
    players->goalType = StorageGoalType::BeatOpponent;
    players->StorageGoal = 3;
    goal->FillSorageGoal(players, 0, true, &renamed);
    engine.Step(0.05);
    EXPECT_TRUE(goal->GoalOpponentImageParent->activeSelf());
    EXPECT_EQ(goal->GoalOpponentImage->sprite, CharacterPortrait(*frank));
    EXPECT_EQ(goal->MainText_L->thisText->text(), "GOAL: Beat " + frank->name + " 3 times");
    // The scenes are cleared while the local engine still exists; it is destroyed only when the
    // test returns.
    engine::SceneManager::Get().Clear();
}

// Each row of the screen the game builds names its bidder; a loss reads as one (a red
// "-$75" over a red bar) and a gain in green.
TEST(GarageResultUI, RowsNameTheirBiddersAndALossShowsRed)
{
    // Seats in order are Ann -75, Bob 60, Cid 0 and You 0. Bob therefore ranks first and Ann last,
    // and the tie at zero puts You, seat 3, ahead of Cid, seat 2.
    resulttest::ResultWorld w({-75, 60, 0, 0}, StorageGoalType::EarnMoney, 150, 0);
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* canvas = resulttest::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GarageResultUI ui = BuildGarageResultUI(canvas->GetComponent<engine::RectTransform>());
    auto* visit = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    visit->Screens = std::make_shared<NotingScreens>();
    InstallResultScreens(*visit, ui);
    w.h.engine.Step(0.05);

    engine::RoutineHandle run = visit->StartRoutine(visit->Screens->ResultScreen(w.players));
    const auto okShown = [&] { return ui.resultPanel->OkButton->transform()->localScale().x >= 1.0f; };
    ASSERT_TRUE(w.h.engine.StepUntil(okShown, 4000, 0.05));
    engine::FrameRenderer::RenderFrame();
    const engine::Image& frame = engine::Screen::frame();

    // The sign is 1 for a gain, 0 for no change and -1 for a loss. It decides which colour is
    // expected, and 0 skips the row's money and colour checks.
    struct Row { const char* name; const char* money; int sign; };
    // Ranked by profit; among equal profits the later seat first.
    const Row rows[] = {{"Bob", "+$60", 1}, {"You", "", 0}, {"Cid", "", 0}, {"Ann", "-$75", -1}};
    for (int k = 0; k < 4; ++k) {
        UI_PlayerResult* r = ui.resultPanel->myPlayersResult[static_cast<size_t>(k)].get();
        ASSERT_TRUE(r->NameText);
        EXPECT_EQ(r->NameText->text(), rows[k].name) << k;
        if (rows[k].sign == 0) continue;  // the bought-nothing text is the localised one
        EXPECT_EQ(r->ProgressText_L->thisText->text(), rows[k].money) << k;
        const engine::Color text = r->ProgressText_L->thisText->color;
        EXPECT_EQ(text.r > text.g, rows[k].sign < 0) << k << ": the money's colour";
        // The bar's filled part, a little in from its left end, as drawn.
        const auto corners = r->ProgressSlider->fillRect->worldCorners();
        // The bar's corners are in world space but the colour is read from the rendered frame, so
        // they have to be converted with that frame's own width and height.
        engine::Matrix4x4 toPixel;
        ASSERT_TRUE(engine::UiSystem::Get().WorldToPixel(canvas->GetComponent<engine::Canvas>(), frame.width(),
                                                          frame.height(), &toPixel));
        const engine::Vector3 a = toPixel.MultiplyPoint(corners[0]), b = toPixel.MultiplyPoint(corners[2]);
        // Samples 4 pixels in from the left edge at mid height, to stay off the border. Corners at
        // (100, 200) and (500, 240) give pixel (104, 220). Taking the smaller x makes the order of
        // the two corners irrelevant.
        const engine::Color32 fill = frame.Get(static_cast<int>(std::min(a.x, b.x) + 4), static_cast<int>((a.y + b.y) * 0.5f));
        EXPECT_EQ(fill.r > fill.g, rows[k].sign < 0) << k << ": the bar's colour " << int(fill.r) << "," << int(fill.g);
    }
    ui.resultPanel->OkButton->onClick.Invoke();
    ASSERT_TRUE(w.h.engine.StepUntil([&] { return run.IsDone(); }, 400, 0.05));
}

// A collected unit's value: counted up with its sign, green for a gain, red
// for a loss, the colour left alone at zero, which sounds as a gain; the OK
// button stays away until the count and its pop are done, and the panel
// closes on it. A picture of each kept in the build folder.
TEST(GarageResultUI, TheUnitValuePanelCountsTheGainOrLossUpToOk)
{
    resulttest::ResultWorld w({0, 0, 0, 0});
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* canvas = resulttest::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GarageResultUI ui = BuildGarageResultUI(canvas->GetComponent<engine::RectTransform>());
    UI_StorageValuePanel* panel = ui.StorageValuePanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->myLayout) << "the amount's layout is refreshed while it counts";
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden until a unit is collected";
    w.h.engine.Step(0.05);
    // A bluish colour that meets neither the red nor the green test below, so an untouched text
    // cannot pass for a gain or a loss.
    const engine::Color before(0.3f, 0.3f, 0.9f, 1);

    struct Case {
        int money;
        const char* shown;
        char colour;  // g, r, or '=' for the colour it had
        SoundFxTypes sound;
        const char* picture;
    };
    const Case cases[] = {
        {-75, "-$75", 'r', SoundFxTypes::NotEnough, "unit_value_loss.png"},
        {0, "$0", '=', SoundFxTypes::YouLevelUp, "unit_value_zero.png"},
        {340, "+$340", 'g', SoundFxTypes::YouLevelUp, "unit_value_gain.png"},
    };
    for (const Case& c : cases) {
        // The same panel serves all three cases, so the colour is reset each time; otherwise the
        // zero case would start with the red left by the loss before it.
        panel->TextValue->color = before;
        // Emptied per case, since the sound checks expect exactly one play and would also count
        // those of the previous case.
        engine::AudioLog::Clear();
        engine::RoutineHandle run = ui.GeneralUI->StartRoutine(panel->Open(c.money));  // the collecting phase hosts it
        const auto popped = [&] { return panel->OkButton->transform()->localScale().x > 0.0f; };
        std::string lastBeforeOk;
        for (int i = 0; i < 400 && !popped(); ++i) {
            // Read before the step, so when the loop ends this is the text from just before the
            // button first grew above zero. Reading it afterwards could not show that the count
            // had finished first.
            lastBeforeOk = panel->TextValue->text();
            w.h.engine.Step(0.05);
        }
        ASSERT_TRUE(popped()) << c.money;
        EXPECT_EQ(lastBeforeOk, c.shown) << "the count and the pop end before the button grows";
        // The coins ring four times in a row: one source looping for four lengths of the clip.
        EXPECT_EQ(w.h.Plays(SoundFxTypes::CoinWining), 1u) << c.money;
        const std::vector<std::string> coins = CounterHub::ClipsOf(SoundFxTypes::CoinWining);
        for (const engine::AudioEvent& e : engine::AudioLog::Entries())
            if (e.action == engine::AudioAction::Play && std::find(coins.begin(), coins.end(), e.clip) != coins.end()) {
                EXPECT_TRUE(e.loop) << c.money;
            }
        EXPECT_EQ(w.h.Plays(c.sound), 1u) << c.money;
        // The loop above stopped at the first sign of growth; this waits for full size, so the
        // picture and the final checks see the finished panel.
        ASSERT_TRUE(w.h.engine.StepUntil([&] { return panel->OkButton->transform()->localScale().x >= 1.0f; }, 100, 0.05));
        EXPECT_EQ(panel->TextValue->text(), c.shown);
        const engine::Color shown = panel->TextValue->color;
        const bool red = shown.r > 0.9f && shown.g < 0.1f, green = shown.g > 0.9f && shown.r < 0.1f;
        EXPECT_EQ(red, c.colour == 'r') << c.money;
        EXPECT_EQ(green, c.colour == 'g') << c.money;
        // An exact comparison: at zero the colour must be the very one set before opening, while a
        // gain or a loss must have changed it.
        EXPECT_EQ(shown == before, c.colour == '=') << c.money;
        if (c.sound == SoundFxTypes::NotEnough) {
            const std::vector<std::string> clips = CounterHub::ClipsOf(SoundFxTypes::NotEnough);
            for (const engine::AudioEvent& e : engine::AudioLog::Entries())
                if (e.action == engine::AudioAction::Play && std::find(clips.begin(), clips.end(), e.clip) != clips.end()) {
                    EXPECT_LT(e.pitch, 0.75f) << "a loss sounds at half pitch";
                }
        }
        engine::FrameRenderer::RenderFrame();
        EXPECT_TRUE(engine::Screen::frame().WritePng(std::string(STORAGE_BINARY_DIR) + "/" + c.picture));
        uitest::ExpectReadableLayout(c.picture);

        // One more step with OK fully shown but not pressed, to prove that the routine ends on the
        // press and not on its own.
        w.h.engine.Step(0.05);
        EXPECT_TRUE(run.IsRunning()) << "waits for OK";
        panel->OkButton->onClick.Invoke();
        ASSERT_TRUE(w.h.engine.StepUntil([&] { return run.IsDone(); }, 100, 0.05));
        EXPECT_FALSE(panel->gameObject()->activeSelf());
    }
}
