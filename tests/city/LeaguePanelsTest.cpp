// The league's button on the city map and its panels, as the game builds
// them: what a tap opens in each state, the standings, the results page's
// prize row, and the garage popup's count.

#include <gtest/gtest.h>

#include "engine/platform/AudioLog.h"
#include "engine/render/FrameRenderer.h"
#include "game/city/ButtonLeagueController.h"
#include "game/city/LeagueLook.h"
#include "game/city/LeagueManager.h"
#include "game/city/LeagueWidgets.h"
#include "game/city/UI_Panel_League.h"
#include "game/core/TimeStampManager.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_PanelSpawner.h"
#include "tests/city/CityWorld.h"

using Id = StorageLevelSO::LevelId;
using engine::DateTime;

namespace {

// The map at City_03 with the league in the given state; its stamp a day ahead.
struct LeagueMap : CityWorld {
    // The lambda goes to the base constructor before this object is built, so it captures the two
    // arguments by value and reaches the hub through the static instance instead of the member.
    explicit LeagueMap(LeagueState state, int score = 0)
        : CityWorld({MapCityIndex::City_03, {Id::Level_02, 0, false}, false}, [state, score](LevelManager&) {
              PernamentScene* hub = PernamentScene::instance;
              LeagueData& r = *hub->saveLoadMgr->LastSavedData.leagueData;
              // The whole record is replaced first; state, RunningWaiting and score must be set
              // after this line or the new record would wipe them.
              r = LeagueData(LeagueType::Silver, true, 4242);
              r.leagueState = state;
              // RunningWaiting has to agree with the state: false in the two off-season states,
              // FirstTimeFinished and WaitingforNewLeague, true otherwise.
              r.RunningWaiting = state != LeagueState::FirstTimeFinished && state != LeagueState::WaitingforNewLeague;
              r.LeagueProgress = score;
              // The tests play only seconds each, far short of a day, so no period or off-season
              // ends on the stamp in the middle of a test.
              hub->timeStampManager->SetTimeBasedData(AllTimeStampTypes::LeagueTimeStamp,
                                                      engine::Clock::Now().AddDays(1));
          })
    {
        SetVisited({TutorialProgressGlobal::BiddingIntroduction, TutorialProgressGlobal::PowerUpsIntroduction});
        world.Run(1.0);
    }
    LeagueManager& league() { return *hub->leagueManager; }
    LeagueData& record() { return *hub->saveLoadMgr->LastSavedData.leagueData; }
    ButtonLeagueController* Button() { return engine::FindObjectOfType<ButtonLeagueController>(); }
    // True when an object with exactly this name is active in some loaded scene. Only the active
    // flags count, so an object that is transparent or drawn under another still counts as shown.
    bool Shows(const std::string& name)
    {
        engine::GameObject* found = nullptr;
        for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
            for (const auto& root : scene->roots()) FindActive(root.get(), name, &found);
        return found != nullptr;
    }
    // Walks the tree depth first and turns back at an inactive object, so nothing below a hidden
    // parent is found. A match does not stop the walk and a later one overwrites it; that is
    // enough for Shows, which only asks whether the result is null.
    static void FindActive(engine::GameObject* go, const std::string& name, engine::GameObject** found)
    {
        if (!go->activeInHierarchy()) return;
        if (go->name == name) *found = go;
        for (const auto& child : go->children()) FindActive(child.get(), name, found);
    }
};

// An unset label or text component gives an empty string, so the comparison in the test fails with
// a readable message instead of a null access.
std::string TextOf(const engine::Ref<LocalizedTextmeshProInRuntime>& label)
{
    return label && label->thisText ? label->thisText->text() : "";
}

} // namespace

// Each state gets a map of its own, so the panel opened by one tap cannot affect the next case. A
// disabled league is dimmed to half alpha, yet its button still takes the tap and opens an
// explaining page.
TEST(ButtonLeagueController, PictureMarkAndTapFollowTheState)
{
    const struct {
        LeagueState state;
        float alpha;
        LeagueCupLook cup;
        // Set for the two states whose page moves the league on: the welcome leads to Running, and
        // the claim on the results page leads to WaitingforNewLeague.
        bool mark;
        const char* opens;  // the page or panel a tap shows
    } cases[] = {
        {LeagueState::DISABLED, 0.5f, LeagueCupLook::Disabled, false, "LeagueDisabled"},
        {LeagueState::FistTimeENABLED, 1, LeagueCupLook::Enabled, true, "LeagueFirstTimeEnabled"},
        {LeagueState::Running, 1, LeagueCupLook::Enabled, false, "UI_Panel_League"},
        {LeagueState::FirstTimeFinished, 1, LeagueCupLook::OffSeason, true, "LeagueFirstTimeFinished"},
        {LeagueState::WaitingforNewLeague, 1, LeagueCupLook::OffSeason, false, "UI_Panel_League"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        LeagueMap w(c.state);
        // The constructor has already run the map for a second, so the state must be put back
        // here, after that run and before the button is set up again.
        if (c.state == LeagueState::DISABLED) w.record().leagueState = LeagueState::DISABLED;  // City_03 would switch it on
        // Must follow the state change: the alpha, sprite and mark are read below with no further
        // frame run in between.
        w.league().InitializeButtonCtrl(w.Button());
        ButtonLeagueController* button = w.Button();
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->ButtonCanvasGroup->alpha, c.alpha);
        EXPECT_EQ(button->ButtonImage->sprite, LeagueCupSprite(c.cup));
        EXPECT_EQ(button->Exclamation->activeSelf(), c.mark);
        ASSERT_TRUE(w.Tap("LeagueButton"));
        w.world.Run(1.5);
        EXPECT_TRUE(w.Shows(c.opens));
    }
}

// The standings open where the player's own row shows whole: high in the
// list, low and last alike.
TEST(UI_Panel_League, ThePlayersRowOpensInSight)
{
    for (const int score : {0, 5000, 1000000}) {
        LeagueMap w(LeagueState::Running, score);
        ASSERT_TRUE(w.Tap("LeagueButton"));
        w.world.Run(2.0);
        auto* panel = engine::FindObjectOfType<UI_Panel_League>();
        ASSERT_TRUE(panel && panel->legueScrollRect) << score;
        UI_LeaguePlayerEntry* mine = nullptr;
        // The player's row is known by its Myself flag, since its block and its place in it change
        // with the score.
        for (UI_LeaguePlayerEntry* row : panel->LeagueGroupsParent->gameObject()->GetComponentsInChildren<UI_LeaguePlayerEntry>())
            if (row->Myself) mine = row;
        ASSERT_NE(mine, nullptr) << score;
        engine::ScrollRect* scroll = panel->legueScrollRect.get();
        // A scroll rect without a viewport of its own clips to its own rectangle, so that one is
        // measured instead.
        engine::RectTransform* view =
            scroll->viewport ? scroll->viewport.get() : scroll->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(view, nullptr);
        const engine::Rect shown = view->worldRect();
        const engine::Rect row = mine->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
        // Both rectangles are in world space, so the scroll offset is already included. Both edges
        // are needed: one check alone would pass a row cut off at the other end.
        EXPECT_GE(row.yMin(), shown.yMin()) << "score " << score;
        EXPECT_LE(row.yMax(), shown.yMax()) << "score " << score;
    }
}

TEST(UI_Panel_LeagueInfo, WelcomeLeadsToTheStandingsAndResultsPayOnce)
{
    {
        LeagueMap w(LeagueState::FistTimeENABLED);
        ASSERT_TRUE(w.Tap("LeagueButton"));
        w.world.Run(1.5);
        // Showing the welcome is enough to move the state to Running; ProgressButton has not been
        // tapped yet.
        EXPECT_EQ(w.record().leagueState, LeagueState::Running) << "the welcome was seen";
        ASSERT_TRUE(w.Tap("ProgressButton"));
        w.world.Run(2.0);
        EXPECT_FALSE(w.Shows("UI_Panel_LeagueInfo"));
        ASSERT_TRUE(w.Shows("UI_Panel_League"));
        // Three prize categories: blocks of 3, 12 and 15 rows, the player's own row lit.
        auto* panel = engine::FindObjectOfType<UI_Panel_League>();
        ASSERT_TRUE(panel && panel->LeagueGroupsParent);
        ASSERT_EQ(panel->LeagueGroupsParent->childCount(), 3u);
        // Together 30 rows: 29 opponents and the player.
        const size_t rows[] = {3, 12, 15};
        int own = 0;
        for (size_t b = 0; b < 3; ++b) {
            auto* block = panel->LeagueGroupsParent->GetChild(b)->gameObject()->GetComponent<UI_LeaguePricesPlayerBlock>();
            ASSERT_TRUE(block && block->playerParent);
            EXPECT_EQ(block->playerParent->childCount(), rows[b]);
            for (size_t r = 0; r < block->playerParent->childCount(); ++r) {
                auto* entry = block->playerParent->GetChild(r)->gameObject()->GetComponent<UI_LeaguePlayerEntry>();
                // A row is lit when its background has its own SelfBGImage colour. The sum over
                // the blocks must be exactly 1: 0 would mean the player is not marked, 2 that an
                // opponent is lit too.
                own += entry->BgImage->color == entry->SelfBGImage ? 1 : 0;
            }
        }
        EXPECT_EQ(own, 1);
        EXPECT_EQ(TextOf(panel->CurrentLeagueName_L), "Silver League");
    }
    {
        LeagueMap w(LeagueState::FirstTimeFinished, 30000);  // above every opponent: prize 0
        const int money = w.hub->saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount;
        ASSERT_TRUE(w.Tap("LeagueButton"));
        w.world.Run(1.5);
        auto* info = engine::FindObjectOfType<UI_Panel_LeagueInfo>();
        ASSERT_TRUE(info && info->ShownPrize);
        EXPECT_EQ(w.record().leagueState, LeagueState::FirstTimeFinished) << "nothing moves before the claim";
        // Read before the claim, while the panel is still open, to compare the payment with what
        // was shown.
        const int prize = info->ShownPrize->Money;
        EXPECT_GT(prize, 0);
        // The player's row: rank 1, the score after a dollar sign.
        EXPECT_EQ(info->LeagueFirstTimeFinished->playerEntry->RankText->text(), "1");
        EXPECT_EQ(info->LeagueFirstTimeFinished->playerEntry->CurrentLeagueProfitText->text(), "$30000");
        ASSERT_TRUE(w.Tap("ProgressButton"));
        // The result of this tap is ignored, as it may or may not still reach the button. The
        // money is checked right after it and again once the standings are open, so neither the
        // second tap nor the closing may pay again.
        w.Tap("ProgressButton");  // a second tap while it closes pays nothing more
        EXPECT_EQ(w.hub->saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount, money + prize);
        EXPECT_EQ(w.record().leagueState, LeagueState::WaitingforNewLeague);
        w.world.Run(3.0);
        EXPECT_TRUE(w.Shows("UI_Panel_League")) << "the standings open after the claim";
        EXPECT_EQ(w.hub->saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount, money + prize);
    }
}

// Uses the row of an open results page and fills it twice by hand, so the second call must also
// hide the cells that the first one showed.
TEST(UI_LeaguePricesEntry, RowTextsEndWithoutAPlusAndTheTierShowsItsArrow)
{
    LeagueMap w(LeagueState::FirstTimeFinished);
    ASSERT_TRUE(w.Tap("LeagueButton"));
    w.world.Run(1.5);
    auto* info = engine::FindObjectOfType<UI_Panel_LeagueInfo>();
    ASSERT_TRUE(info && info->LeagueFirstTimeFinished);
    UI_LeaguePricesEntry* row = info->LeagueFirstTimeFinished->LeaguePrices.get();
    ASSERT_NE(row, nullptr);
    // Cells are picked by the enum's value, so the Prices array has to keep the order of
    // LeaguePrices.
    auto cell = [row](LeaguePrices kind) { return row->Prices[static_cast<size_t>(kind)].get(); };

    LeaguePricesSO up;
    up.Money = 1000;
    up.Gems = 5;
    up.LeagueWinLoose = LeageWinLooseType::LevelUp;
    row->SetPrices(&up);
    // The plus joins a cell to the next one shown: money is followed by gems, and gems by the tier
    // arrow, so both texts end in a plus.
    EXPECT_EQ(cell(LeaguePrices::Money)->priceText->text(), "1000 +");
    EXPECT_EQ(cell(LeaguePrices::Gems)->priceText->text(), "5 +");
    EXPECT_TRUE(cell(LeaguePrices::LegueUpDownStay)->gameObject()->activeSelf());
    EXPECT_TRUE(cell(LeaguePrices::LegueUpDownStay)->LevelUpImageAddon->gameObject()->activeSelf());
    EXPECT_FALSE(cell(LeaguePrices::LegueUpDownStay)->LevelDownImageAddon->gameObject()->activeSelf());
    EXPECT_FALSE(cell(LeaguePrices::Energy)->gameObject()->activeSelf());

    LeaguePricesSO stay;
    stay.Money = 700;
    stay.Xray = 2;
    row->SetPrices(&stay);
    EXPECT_EQ(cell(LeaguePrices::Money)->priceText->text(), "700 +");
    // With LeagueWinLoose left at its default the tier cell is hidden, so Xray is the last cell
    // shown and takes no plus.
    EXPECT_EQ(cell(LeaguePrices::Xray)->priceText->text(), "2");
    EXPECT_FALSE(cell(LeaguePrices::LegueUpDownStay)->gameObject()->activeSelf());
    EXPECT_FALSE(cell(LeaguePrices::Gems)->gameObject()->activeSelf());

    // The results page of a tier without prizes hides the row.
    info->LeagueFirstTimeFinished->SetResults(nullptr, w.record(), nullptr);
    EXPECT_FALSE(row->gameObject()->activeSelf());
}

TEST(UI_Panel_LeagueBiddingPopup, CountsTheScoreUpAndStaysForTheResultScreen)
{
    const std::vector<std::string> coin = {"sounds/coin_win"};
    // Counts the starts of the coin sound only; other actions logged for the same clip are passed
    // over.
    auto coinPlays = [&coin] {
        int n = 0;
        for (const engine::AudioEvent& e : engine::AudioLog::Entries())
            if (e.action == engine::AudioAction::Play && e.clip.find("coin_win") != std::string::npos) ++n;
        return n;
    };
    // 800 takes the text from $1500 to $2300; 0 covers a round without profit, where the popup
    // must still finish its count, but silently.
    for (int increment : {800, 0}) {
        SCOPED_TRACE(increment);
        LeagueMap w(LeagueState::Running, 1500);
        // Comes before the popup is made, which opens on the score from before the increase and
        // counts up to the sum.
        w.league().IncreaseLeagueProgress(increment);
        // Cleared for each case, so sounds from the map's start or from the previous increment are
        // not counted.
        engine::AudioLog::Clear();
        UI_PanelSpawner* spawner = w.hub->panelSpawner.get();
        spawner->StartRoutine(spawner->CreatePanel(GenericPanelType::LeagueGaragePopup));
        // Two frames are enough for the popup to exist but leave the starting score on it, which
        // is checked below.
        w.world.Step(2);
        auto* popup = engine::FindObjectOfType<UI_Panel_LeagueBiddingPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(spawner->CurrentlyOpennedPanels[GenericPanelType::LeagueGaragePopup].get(), popup);
        EXPECT_EQ(popup->LeagueProgress->text(), "$1500");
        w.world.Run(1.2);
        // Sampled in the middle of the count. The checks below only ask that it is neither the
        // start nor the end value, which proves a gradual count without fixing its exact pace.
        const std::string halfway = popup->LeagueProgress->text();
        w.world.Run(2.5);
        EXPECT_EQ(popup->LeagueProgress->text(), std::string("$").append(std::to_string(1500 + increment)));
        EXPECT_TRUE(popup->Counted());
        if (increment) {
            EXPECT_NE(halfway, "$1500");
            EXPECT_NE(halfway, "$2300");
            EXPECT_GE(coinPlays(), 1);
        } else {
            EXPECT_EQ(coinPlays(), 0) << "nothing counted, nothing heard";
        }
        // The count is already over, so three more idle seconds show that the popup does not close
        // by itself.
        w.world.Run(3.0);
        EXPECT_NE(engine::FindObjectOfType<UI_Panel_LeagueBiddingPopup>(), nullptr) << "it waits for the result screen";
    }
}
