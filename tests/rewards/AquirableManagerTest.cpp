/*
 * Tests the buttons that trade money, diamonds or watched ads for a reward, from their enabled
 * state and drawing to the payment. A test builds a RewardsWorld, sets balances, makes a button
 * from a Deal, then presses it and lets the world run while ads play. The button manager
 * recalculates which buttons can be pressed and carries out the exchange; for ad offers the ads
 * manager comes in between, with a countdown panel when several ads are needed. Two tests also
 * render a frame and check its layout, and two look at the ads service alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UI_PanelTemplates.h"
#include "tests/engine/ui/ReadableLayout.h"
#include "game/rewards/RewardPictures.h"
#include "game/ui/UiTheme.h"
#include "tests/rewards/RewardsWorld.h"

namespace {
// Arguments run from what the player gets to what it costs. The ads value is a count, not a yes or
// no, and NONE with a price of 0 leaves nothing to pay.
SomethingForSomethigSO Deal(GameAquirableTypes get, int howMuch, int ads, GameTakeTypes take, int price)
{
    SomethingForSomethigSO s;
    s.Getting = get;
    s.howMuchGet = howMuch;
    s.NeedToWatchAd = ads;
    s.Take = take;
    s.howMuchTake = price;
    return s;
}
} // namespace

// The rule, through buttons as the game builds and recalculates them.
TEST(AquirableManager, ButtonIsPressableWhenAffordableAdsReadyAndConditionHolds)
{
    const struct {
        const char* name;
        int money;
        SomethingForSomethigSO deal;
        bool alwaysFree;
        int condition;  // -1 none, else its value
        bool adsReady;
        bool pressable;
    } cases[] = {
        {"price 100 at money 100", 100, Deal(GameAquirableTypes::Gems, 5, 0, GameTakeTypes::Money, 100), false, -1, true, true},
        {"price 100 at money 99", 99, Deal(GameAquirableTypes::Gems, 5, 0, GameTakeTypes::Money, 100), false, -1, true, false},
        {"free with a false condition", 0, Deal(GameAquirableTypes::Gems, 5, 0, GameTakeTypes::NONE, 0), false, 0, true, false},
        {"always free, false condition, unaffordable", 0, Deal(GameAquirableTypes::Gems, 5, 0, GameTakeTypes::Money, 100), true, 0, true, true},
        {"two ads, ad ready", 0, Deal(GameAquirableTypes::Money, 50, 2, GameTakeTypes::NONE, 0), false, -1, true, true},
        {"two ads, no ad ready", 0, Deal(GameAquirableTypes::Money, 50, 2, GameTakeTypes::NONE, 0), false, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsWorld w([&] {
            // Set inside the set-up callback, so that the ads service already has this answer when
            // it starts.
            if (!c.adsReady) engine::AdsSdk::SetAnswer(kRewarded, engine::AdsAnswer::NeverReady);
        }, c.adsReady);
        w.player().MoneyCount = c.money;
        UI_Button_Aquirable* b = w.Button(c.deal);
        // A condition is attached just for 0 or 1, so the -1 cases test a button without one.
        if (c.condition >= 0) b->customCondition = std::make_shared<AquirableCustomCondition>(c.condition == 1);
        b->SetAlwaysAvailable(c.alwaysFree);
        // Run after the condition and the free flag are set, so that the state read next takes
        // them into account.
        w.aquirables().RecalculateCurrentButtonAvailablility();
        EXPECT_EQ(RewardsWorld::Pressable(b), c.pressable);
    }
}

TEST(AquirableManager, ButtonDrawsEachCaseWithItsPlateIconAndTexts)
{
    RewardsWorld w;
    const auto purple = w.aquirables().GetButtonSprite(buttonType::DefaultPurple);
    const auto green = w.aquirables().GetButtonSprite(buttonType::DefaultGreen);
    // If a plate were missing or both were the same, the plate comparisons below would prove
    // nothing.
    ASSERT_TRUE(purple && green && purple != green);
    // With ads alone, the middle text carries their number and the ad icon is tilted. Once there
    // is a price, it takes the middle and the ads move to the front, where a number appears for
    // three ads but not for one. The plate is purple when ads are needed and green for a plain
    // price.
    const struct {
        const char* name;
        SomethingForSomethigSO deal;
        std::string front, middle;
        bool frontImage;
        std::shared_ptr<const engine::Sprite> icon, plate;
        float rotation;
    } cases[] = {
        {"two ads only", Deal(GameAquirableTypes::Money, 50, 2, GameTakeTypes::NONE, 0), "", "2X", false,
         RewardPicture("Ad"), purple, 20},
        {"one ad and 50 diamonds", Deal(GameAquirableTypes::Money, 50, 1, GameTakeTypes::Gems, 50), "", "50", true,
         RewardPicture("Diamond"), purple, 0},
        {"three ads and 50 diamonds", Deal(GameAquirableTypes::Money, 50, 3, GameTakeTypes::Gems, 50), "3X", "50", true,
         RewardPicture("Diamond"), purple, 0},
        {"100 money, no ads", Deal(GameAquirableTypes::Gems, 5, 0, GameTakeTypes::Money, 100), "", "100", false,
         RewardPicture("Coin"), green, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Button_Aquirable* b = w.Button(c.deal);
        UI_Button_Controller* ctrl = b->butonCtrl.get();
        // A hidden text counts as empty, so words left in an inactive object do not matter.
        auto shown = [](engine::Text* t) { return t->gameObject()->activeSelf() ? t->text() : std::string(); };
        EXPECT_EQ(shown(ctrl->FrontButtonText.get()), c.front);
        EXPECT_EQ(shown(ctrl->MiddleButtonText.get()), c.middle);
        EXPECT_FALSE(ctrl->EndButtonText->gameObject()->activeSelf()) << "an end format of \"{0}\" shows nothing";
        EXPECT_EQ(ctrl->ButtonImageFront->gameObject()->activeSelf(), c.frontImage);
        EXPECT_TRUE(ctrl->ButtonImage->gameObject()->activeSelf());
        EXPECT_EQ(ctrl->ButtonImage->sprite, c.icon);
        EXPECT_EQ(ctrl->buttonBGImage->sprite, c.plate);
        EXPECT_NEAR(ctrl->ButtonImage->transform()->localEulerAngles().z, c.rotation, 0.01f);
    }
}

// The four ways a price button is drawn, side by side on a card as a store
// shows them: ads only, one ad and a price, several ads and a price, a price;
// then the level-up's ads button with its words. Whatever a button shows stays
// on its plate.
TEST(AquirableManager, PriceButtonsInEachDrawingCaseOnScreen)
{
    RewardsWorld w;
    w.player().MoneyCount = 50;  // the 100-money button cannot be paid: it shows greyed
    // Covers the two offers priced at 50 diamonds, which must therefore be pressable.
    w.player().DimondsCount = 60;
    // Sized before the canvas is created, so the layout is made for the same portrait frame that
    // is rendered below.
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    PanelFill(canvas->GetComponent<engine::RectTransform>(), UiLook::Dim);
    engine::RectTransform* card = PanelNode("Card", canvas->transform(), {0, 0}, {900, 1500});
    PanelFill(card, UiLook::PanelBody);
    const struct {
        SomethingForSomethigSO deal;
        const char* end;
    } cases[] = {
        {Deal(GameAquirableTypes::Money, 50, 2, GameTakeTypes::NONE, 0), "{0}"},
        {Deal(GameAquirableTypes::Money, 50, 1, GameTakeTypes::Gems, 50), "{0}"},
        {Deal(GameAquirableTypes::Money, 50, 3, GameTakeTypes::Gems, 50), "{0}"},
        {Deal(GameAquirableTypes::Gems, 5, 0, GameTakeTypes::Money, 100), "{0}"},
        {Deal(GameAquirableTypes::Gems, 10, 3, GameTakeTypes::NONE, 0), "Double reward"},
    };
    std::vector<UI_Button_Aquirable*> buttons;
    // Five buttons 280 apart, from 560 down to -560, are centred on the card and leave gaps of 130
    // between plates 150 high.
    float y = 560;
    for (const auto& c : cases) {
        UI_Button_Aquirable* b = BuildAquirableButton("Price", card, {0, y}, {600, 150});
        // The deal goes in before the set-up call, which has to draw from it. The three formats
        // are for the front, middle and end texts, in that order.
        b->ButtonSettings = c.deal;
        b->InitializeAqurable(nullptr, "{0}X", "{0}", c.end);
        buttons.push_back(b);
        y -= 280;
    }
    // Gives the UI time to settle before button states and corner positions are read.
    w.world.Run(0.5);
    EXPECT_TRUE(RewardsWorld::Pressable(buttons[0]) && RewardsWorld::Pressable(buttons[1]) && RewardsWorld::Pressable(buttons[2]));
    EXPECT_FALSE(RewardsWorld::Pressable(buttons[3]));
    engine::Vector3 plate[4], part[4];
    for (UI_Button_Aquirable* b : buttons) {
        UI_Button_Controller* ctrl = b->butonCtrl.get();
        ctrl->buttonBGImage->rectTransform()->GetWorldCorners(plate);
        for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{
                 ctrl->FrontButtonText.get(), ctrl->ButtonImageFront.get(), ctrl->ButtonImage.get(),
                 ctrl->MiddleButtonText.get(), ctrl->EndButtonText.get()}) {
            // An inactive part is not drawn, so its rectangle may lie anywhere.
            if (!g->gameObject()->activeSelf()) continue;
            g->rectTransform()->GetWorldCorners(part);
            // Corners 0 and 2 are opposite ones, bottom left and top right, so their x values span
            // the full width. Height is not compared.
            EXPECT_TRUE(part[0].x >= plate[0].x && part[2].x <= plate[2].x)
                << g->gameObject()->name << " runs off its plate";
        }
    }
    engine::FrameRenderer::RenderFrame();
    EXPECT_TRUE(engine::Screen::frame().WritePng(std::string(STORAGE_BINARY_DIR) + "/price_buttons.png"));
    uitest::ExpectReadableLayout("price_buttons");
}

// Price, then reward, then the owner's action, each saved; a second tap while
// the button is busy charges nothing; a double set-up lists the button once.
TEST(AquirableManager, PressTakesThePricePaysTheRewardThenRunsTheOwnersActionOnce)
{
    RewardsWorld w;
    w.player().MoneyCount = 1000;
    w.player().DimondsCount = 10;
    std::vector<std::pair<int, int>> seenByOwner;
    UI_Button_Aquirable* b = nullptr;
    // Records the balances at the moment the action runs. Seeing 700 and 15 there proves that the
    // price, 1000 - 300, and the reward, 10 + 5, were both applied first.
    auto owner = [&] { seenByOwner.push_back({w.player().MoneyCount, w.player().DimondsCount}); };
    b = w.Button(Deal(GameAquirableTypes::Gems, 5, 0, GameTakeTypes::Money, 300), owner);
    b->InitializeAqurable(owner, "{0}X", "{0}", "{0}");
    EXPECT_EQ(std::count(w.aquirables().CurrentAquirableButtonsList.begin(), w.aquirables().CurrentAquirableButtonsList.end(),
                         engine::Ref<UI_Button_Aquirable>(b)),
              1);
    // Cleared after both set-up calls, so the two PlayerData writes counted below belong to the
    // press.
    PlayerPrefs::WriteLog().clear();
    ASSERT_TRUE(RewardsWorld::Press(b));
    EXPECT_FALSE(RewardsWorld::Press(b)) << "busy until set up again";
    // Calls the manager directly, so a disabled control cannot be what stops the second sale; the
    // busy state has to.
    w.aquirables().TakeGet(b);  // even past the control
    ASSERT_EQ(seenByOwner.size(), 1u);
    EXPECT_EQ(seenByOwner[0], std::make_pair(700, 15));
    EXPECT_EQ(std::count(PlayerPrefs::WriteLog().begin(), PlayerPrefs::WriteLog().end(), "PlayerData"), 2);

    b->InitializeAqurable(owner, "{0}X", "{0}", "{0}");
    EXPECT_TRUE(RewardsWorld::Pressable(b)) << "set up again, it sells again";
    // The player still has 700 for a price of 300, so the recalculation alone would enable the
    // button; being made unavailable must outlast it.
    b->MakeUnavailable();
    w.aquirables().RecalculateCurrentButtonAvailablility();
    EXPECT_FALSE(RewardsWorld::Pressable(b));

    // Deactivating the button's object must take it off the manager's list, which is empty
    // afterwards because this was its one entry.
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(w.aquirables().CurrentAquirableButtonsList.empty());
}

TEST(AdsManager, StartUpRetriesAfterFiveSecondsThenEveryThirtyMore)
{
    // The failure is configured in the set-up callback because the first initialize call has
    // already been made when the constructor returns.
    RewardsWorld w([] {
        engine::AdsSettings s;
        s.initializeFails = true;
        engine::AdsSdk::SetSettings(s);
    }, false);
    EXPECT_EQ(engine::AdsSdk::initializeCalls(), 1);
    EXPECT_EQ(engine::AdsSdk::gameId(), "1234567");
    EXPECT_TRUE(engine::AdsSdk::testMode());
    // The waits of 5 and 30 seconds add up to 35 between attempts: one call at 34.5, a second by
    // 35.5, a third by 70.5.
    w.world.Run(34.5);
    EXPECT_EQ(engine::AdsSdk::initializeCalls(), 1);
    w.world.Run(1.0);
    EXPECT_EQ(engine::AdsSdk::initializeCalls(), 2);
    w.world.Run(35.0);
    EXPECT_EQ(engine::AdsSdk::initializeCalls(), 3);
}

// Three ads: the first opens the panel at 2 left, each later one lowers the
// count and fills the bar; the last pays once and closes the panel. A second
// offer meanwhile is refused.
TEST(AdsManager, ThreeAdOfferCountsDownInItsPanelAndPaysOnce)
{
    engine::Screen::SetSize(1080, 1920);
    RewardsWorld w([] {}, true, "_01_City_Main");
    const int money = w.player().MoneyCount;
    int actions = 0;
    UI_Button_Aquirable* b = w.Button(Deal(GameAquirableTypes::Money, 100, 3, GameTakeTypes::NONE, 0), [&] { ++actions; });
    ASSERT_TRUE(RewardsWorld::Press(b));
    // This is the first of the three ads. The loop below watches one more on each of its two
    // passes.
    w.WatchToTheEnd();
    const struct {
        int left;
        float bar;
    } steps[] = {{2, 1.0f / 3}, {1, 2.0f / 3}};
    for (const auto& s : steps) {
        // Fetched again on each pass, and checked, because the panel must still be open between
        // ads.
        UI_Panel_MultipleAdsWatchToGetProduct* panel = w.Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->AdsRemainingText_L->thisText->text(), "Ads remaining: " + std::to_string(s.left));
        EXPECT_NEAR(panel->AdWatchedSlider->value(), s.bar, 1e-4);
        EXPECT_EQ(panel->PanelHeader_L->thisText->text(), "Receive money");
        if (s.left == 2) {
            w.world.Run(1.0);  // fully open
            engine::FrameRenderer::RenderFrame();
            EXPECT_TRUE(engine::Screen::frame().WritePng(std::string(STORAGE_BINARY_DIR) + "/multiple_ads_panel.png"));
            uitest::ExpectReadableLayout("multiple_ads_panel");
        }
        EXPECT_FALSE(w.ads().ShowGenericMultipleAdPanel(nullptr, nullptr, 2, AdRewardType::GetMoney, false));
        EXPECT_EQ(w.player().MoneyCount, money);
        // The next ad has to be ready before the progress button can start it, so up to 5 seconds
        // are allowed for that.
        ASSERT_TRUE(w.world.RunUntil([] { return engine::AdsSdk::IsReady(kRewarded); }, 5.0));
        ASSERT_TRUE(panel->ProgressButton->Press());
        w.WatchToTheEnd();
    }
    // Leaves time for the payment and the closing of the panel, which is expected to be gone
    // afterwards.
    w.world.Run(1.5);
    EXPECT_EQ(w.player().MoneyCount, money + 100);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(w.Panel(), nullptr);
}

// A skipped first ad takes and pays nothing and opens no panel; the button can
// be pressed again. Closing the panel midway abandons the offer the same way.
TEST(AdsManager, SkippedFirstAdOrClosedPanelChangesNothing)
{
    for (bool closePanel : {false, true}) {
        SCOPED_TRACE(closePanel ? "panel closed after one of two ads" : "single ad skipped");
        RewardsWorld w;
        // Queued for the skipped case alone; in the other case the first ad plays to its end.
        if (!closePanel) engine::AdsSdk::QueueAnswer(kRewarded, engine::AdsAnswer::Skipped);
        const int money = w.player().MoneyCount, gems = w.player().DimondsCount;
        // One ad opens no panel, so the closing case asks for two in order to have something to
        // close midway.
        UI_Button_Aquirable* b = w.Button(Deal(GameAquirableTypes::Gems, 5, closePanel ? 2 : 1, GameTakeTypes::Money, 10));
        ASSERT_TRUE(RewardsWorld::Press(b));
        w.WatchToTheEnd();
        if (closePanel) {
            ASSERT_NE(w.Panel(), nullptr);
            w.world.Run(1.0);  // the panel has opened
            ASSERT_TRUE(w.Panel()->UIOpenable->ClosingButton->Press());
            w.world.Run(1.5);
        }
        EXPECT_EQ(w.Panel(), nullptr);
        EXPECT_EQ(w.player().MoneyCount, money);
        EXPECT_EQ(w.player().DimondsCount, gems);
        // The ad just played has to be replaced first, since a button that needs ads cannot be
        // pressed while none is ready.
        ASSERT_TRUE(w.world.RunUntil([] { return engine::AdsSdk::IsReady(kRewarded); }, 5.0));
        EXPECT_TRUE(RewardsWorld::Pressable(b));
    }
}

// What an ads offer buys is fixed at the press; the balance is tested again
// when the ads are done.
TEST(AdsManager, AfterTheAdsThePressPriceIsTakenIfStillAffordable)
{
    for (bool affordable : {true, false}) {
        SCOPED_TRACE(affordable ? "still affordable" : "spent meanwhile");
        RewardsWorld w;
        w.player().DimondsCount = 60;
        const int money = w.player().MoneyCount;
        UI_Button_Aquirable* b = w.Button(Deal(GameAquirableTypes::Money, 500, 1, GameTakeTypes::Gems, 50));
        ASSERT_TRUE(RewardsWorld::Press(b));
        // Swaps in a much better deal while the ad is running. The outcome must still be 500 money
        // for 50 diamonds, leaving 60 - 50 = 10.
        b->SetExternalSettings(Deal(GameAquirableTypes::Money, 9999, 1, GameTakeTypes::Gems, 1));
        // 20 diamonds no longer cover the price of 50, so nothing may be taken and nothing paid.
        if (!affordable) w.player().DimondsCount = 20;
        w.WatchToTheEnd();
        EXPECT_EQ(w.player().DimondsCount, affordable ? 10 : 20);
        EXPECT_EQ(w.player().MoneyCount, money + (affordable ? 500 : 0));
    }
}

TEST(AdsManager, InterstitialShowsOncePerGarageLoadOnly)
{
    RewardsWorld w;
    // Created before the scene loads so that it hears of the ads started during them.
    AdsReports reports;
    w.world.Run(3.0);
    w.world.Load("_01_City_Main");
    w.world.Run(2.0);
    EXPECT_TRUE(std::find(reports.started.begin(), reports.started.end(), "Interstitial_Android") == reports.started.end());
    w.world.Load("_03_Garage");
    w.world.Run(2.0);
    // The reports pile up over both loads, so a count of one means that the city added none and
    // the garage exactly one.
    EXPECT_EQ(std::count(reports.started.begin(), reports.started.end(), "Interstitial_Android"), 1);
}
