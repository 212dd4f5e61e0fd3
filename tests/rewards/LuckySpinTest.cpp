/*
 * Drives the prize wheel and its panel through simulated time and checks the prize they leave,
 * from a single draw up to the result screen's payout. SpinWorld builds both pieces over
 * RewardsWorld: Draws seeds the manager's generator, Open starts the panel's routine, and Spin,
 * Buy and Exit wait for their button before pressing it. Results are read from the manager's
 * PriceWon and WinningSlot. The wheel tests call the manager directly, while the panel tests go
 * through the buttons. Draws must come before the spin it steers and after any change of the win
 * thresholds, since its search uses the current ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/serial/DotNetRandom.h"
#include "engine/ui/Canvas.h"
#include "game/rewards/LuckySpinDesignData.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/UI_LuckySpin.h"
#include "tests/engine/ui/ReadableLayout.h"
#include "tests/result/ResultWorld.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

// The wheel and its screen from the game's builder on a phone-sized canvas,
// over the game's hub with the ads stand-in ready.
struct SpinWorld {
    // Declared first, so the hub is running before the constructor body builds the canvas, and it
    // is destroyed last, after the handle and the pieces.
    RewardsWorld w;
    LuckySpinPieces spin;
    // Empty until Open; Closed polls it to learn that the panel's routine has ended.
    engine::RoutineHandle run;

    explicit SpinWorld(LuckySpinDesignData data = LuckySpinDesignData::Load())
    {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        spin = BuildLuckySpin(canvas->GetComponent<engine::RectTransform>(), data);
    }
    LuckySpinManager& mgr() { return *spin.manager; }
    UI_LuckySpin& screen() { return *spin.screen; }

    // The next spins draw these kinds: a seed whose first draws give them.
    void Draws(const std::vector<PriceType>& kinds)
    {
        // Each seed is tried on a scratch generator, and the manager then gets a fresh one with
        // the same seed, so its first draws repeat the ones just tested. With thresholds 0.2 and
        // 0.3 a big prize followed by none fits 21% × 49%, about one seed in ten, so the search
        // ends early.
        for (int seed = 1; seed < 100000; ++seed) {
            engine::DotNetRandom probe(seed);
            bool fits = true;
            for (PriceType kind : kinds) fits = fits && mgr().KindOfDraw(probe.Next(100)) == kind;
            if (!fits) continue;
            mgr().random = std::make_unique<engine::DotNetRandom>(seed);
            return;
        }
        // FAIL returns from this helper alone: the calling test is marked failed but runs on with
        // the generator it had.
        FAIL() << "no seed draws the kinds asked for";
    }
    // Runs on the hub rather than on the screen, whose own game object is inactive once the
    // routine is over.
    void Open(bool isFree) { run = w.hub->StartRoutine(screen().SkippablePlayRoutine(spin.manager, isFree)); }
    // Panel parts appear by scaling up, so a scale just short of 1 counts as fully shown.
    static bool Shown(engine::Transform* t) { return t->localScale().x > 0.99f; }
    bool SpinReady()
    {
        // Offered: the button pulses.
        return screen().SpinButton->IsInteractable() && screen().SpinButtonCorou.IsRunning() && !screen().SpinButtonPressed;
    }
    // Both ways on must be there: the exit and the price button, each scaled in and taking input.
    // Exit waits for this too, so it also needs the price button to be pressable.
    bool OfferReady()
    {
        return screen().ExitButton->IsInteractable() && Shown(screen().ExitButtonParent.get()) &&
               Shown(screen().AquirableButton->transform()) && RewardsWorld::Pressable(screen().AquirableButton.get());
    }
    // Spins once the spin button can be pressed; true once its prize shows.
    bool Spin()
    {
        if (!w.world.RunUntil([this] { return SpinReady(); }, 10.0)) return false;
        screen().SpinButton->Press();
        // The turn, the prize pulsing on its label.
        if (!w.world.RunUntil([this] { return !mgr().spinController->PriceText->text().empty(); }, 10.0)) return false;
        w.world.Run(1.3);
        return true;
    }
    // Buys a spin at the offer with the price button (its ad watched to the end).
    bool Buy()
    {
        if (!w.world.RunUntil([this] { return OfferReady(); }, 15.0)) return false;
        if (!RewardsWorld::Press(screen().AquirableButton.get())) return false;
        // Skipped when the price has no ad, because WatchToTheEnd expects one to start within a
        // second and would report a failure.
        if (screen().AquirableButton->ButtonSettings.NeedToWatchAd > 0) w.WatchToTheEnd();
        return true;
    }
    bool Exit()
    {
        if (!w.world.RunUntil([this] { return OfferReady(); }, 15.0)) return false;
        return screen().ExitButton->Press();
    }
    // The wait comes first in the condition, so the screen's active state is read after the
    // routine has ended. A routine that ends but leaves the screen active gives false.
    bool Closed() { return w.world.RunUntil([this] { return !run.IsRunning(); }, 30.0) && !screen().gameObject()->activeSelf(); }
    void Shot(const std::string& name)
    {
        // The frame is drawn here so that the picture and the layout check both see the present
        // state, not that of an earlier render.
        engine::FrameRenderer::RenderFrame();
        EXPECT_TRUE(engine::Screen::frame().WritePng(std::string(STORAGE_BINARY_DIR) + "/" + name + ".png"));
        uitest::ExpectReadableLayout(name);
    }
};

// Groups the slot values by kind, in wheel order. A kind that no slot holds has no entry, and
// indexing the map with it then yields an empty list of size 0.
std::map<PriceType, std::vector<int>> ValuesByKind(LuckySpinManager& mgr)
{
    std::map<PriceType, std::vector<int>> byKind;
    for (const auto& slot : mgr.spinController->AllSlots) byKind[slot->myPriceType].push_back(slot->SpinPrice);
    return byKind;
}

// Plain digits without a thousands separator: 1000 gives "$1000" and 0 gives "$0".
std::string DollarLabel(int value)
{
    std::string label = "$";
    label.append(std::to_string(value));
    return label;
}

// Checks membership, not coverage: an allowed value may be absent, and an empty list passes. Tests
// that need a number of slots must assert the size separately.
bool AllIn(const std::vector<int>& values, std::vector<int> allowed)
{
    for (int v : values)
        if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) return false;
    return true;
}

} // namespace

// k × 0.01 against the thresholds in single precision, the draw's own
// generator giving k; a threshold of 0 still lets k = 0 through.
TEST(LuckySpin, DrawThresholdsInSinglePrecision)
{
    SpinWorld s;
    LuckySpinManager& mgr = s.mgr();
    // Both thresholds include their boundary. With 0.2 and 0.3, k from 0 to 20 is big (21 values),
    // 21 to 50 is small (30 values, up to the sum 0.5) and 51 to 99 is empty. The rows sit on
    // either side of each edge, where a rounding change would show first.
    const struct {
        float big, small;
        int k;
        PriceType kind;
    } cases[] = {
        {0.2f, 0.3f, 0, PriceType::BigPrice},    {0.2f, 0.3f, 20, PriceType::BigPrice},
        {0.2f, 0.3f, 21, PriceType::SmallPrice}, {0.2f, 0.3f, 50, PriceType::SmallPrice},
        {0.2f, 0.3f, 51, PriceType::NoPrice},    {0.2f, 0.3f, 99, PriceType::NoPrice},
        {0.0f, 0.3f, 0, PriceType::BigPrice},    {0.0f, 0.3f, 1, PriceType::SmallPrice},
        {0.0f, 0.0f, 0, PriceType::BigPrice},    {0.0f, 0.0f, 1, PriceType::NoPrice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.big << " / " << c.small << " at k = " << c.k);
        mgr.WinBigPrice = c.big;
        mgr.WinSmallPrice = c.small;
        EXPECT_EQ(mgr.KindOfDraw(c.k), c.kind);
    }
    // The last row left both thresholds at 0, where any k above 0 wins nothing; without this reset
    // the comparison below would hardly see a prize.
    mgr.WinBigPrice = 0.2f;
    mgr.WinSmallPrice = 0.3f;
    // Two generators with one seed advance in step, which holds only if CheckIfIWon takes exactly
    // one Next(100) per call. An extra draw would shift the sequence and show up within the 20
    // rounds.
    for (int seed : {1, 7, 42}) {
        engine::DotNetRandom expected(seed);
        mgr.random = std::make_unique<engine::DotNetRandom>(seed);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(mgr.CheckIfIWon(), mgr.KindOfDraw(expected.Next(100)));
    }
}

// Every fill: three small prizes of 100, 200 or 300, two big ones of 1000 and
// empty slots for the rest, each slot showing its kind's look and its value.
TEST(LuckySpin, FillGivesTheDesignedPrizesInRandomPlaces)
{
    SpinWorld s;
    std::map<std::vector<PriceType>, int> orders;
    for (int fill = 0; fill < 5; ++fill) {
        // A leftover value, so that the zero below proves the fill resets the prize.
        s.mgr().PriceWon = 123;
        s.mgr().FillPrices();
        EXPECT_EQ(s.mgr().PriceWon, 0);
        EXPECT_EQ(s.mgr().spinController->PriceText->text(), "");
        auto byKind = ValuesByKind(s.mgr());
        ASSERT_EQ(byKind[PriceType::SmallPrice].size(), 3u);
        ASSERT_EQ(byKind[PriceType::BigPrice].size(), 2u);
        // The 5 is the three small and two big prizes; the empty slots take whatever the wheel has
        // left.
        ASSERT_EQ(byKind[PriceType::NoPrice].size(), s.mgr().spinController->AllSlots.size() - 5);
        EXPECT_TRUE(AllIn(byKind[PriceType::SmallPrice], {100, 200, 300}));
        EXPECT_TRUE(AllIn(byKind[PriceType::BigPrice], {1000}));
        EXPECT_TRUE(AllIn(byKind[PriceType::NoPrice], {0}));
        std::vector<PriceType> order;
        for (const auto& slot : s.mgr().spinController->AllSlots) {
            order.push_back(slot->myPriceType);
            EXPECT_EQ(slot->SpinText->text(), DollarLabel(slot->SpinPrice));
            // Index into the slot's list of looks: 0 small, 1 big, 2 empty. Just that entry may be
            // active, so a look left on from the previous fill fails the loop.
            const size_t look = slot->myPriceType == PriceType::SmallPrice ? 0 : slot->myPriceType == PriceType::BigPrice ? 1 : 2;
            for (size_t i = 0; i < slot->PriceTypesList.size(); ++i)
                EXPECT_EQ(slot->PriceTypesList[i]->activeSelf(), i == look);
        }
        ++orders[order];
    }
    // Two different orders in five fills are enough. Even six slots have 720 / (3! × 2!) = 60
    // orders, so a fair shuffle would repeat one order five times about once in 13 million runs.
    EXPECT_GT(orders.size(), 1u) << "the kinds are shuffled";
}

// The wheel's data is checked when read: a wheel with no room for an empty
// slot is refused with the file and field named.
TEST(LuckySpin, WheelDataWithTooFewSlotsIsRefused)
{
    engine::DataRegistry data;
    // The 2 big and 3 small prizes use up all 5 slots, the largest count that still leaves no
    // empty one.
    data.LoadText<LuckySpinDesignData>("rewards/LuckySpin.json", R"({"id": "LuckySpin", "SpinTime": 4, "HowManySpins": 4,
        "WinBigPrice": 0.2, "BigPriceCount": 2, "WinSmallPrice": 0.3, "SmallPriceCount": 3, "CurrentInitialPrice": 100,
        "SlotCount": 5, "SpinPrice": {"Getting": "NONE", "howMuchGet": 0, "NeedToWatchAd": 1},
        "EnabledSpinSpriteColor": "#3DB453", "DisabledSpinSpriteColor": "#8C8C8C"})",
                                       &LuckySpinDesignData::Read);
    // The refusal surfaces at Finish, which returns false, and the reason is then read from the
    // report.
    EXPECT_FALSE(data.Finish());
    EXPECT_NE(data.ErrorReport().find("SlotCount"), std::string::npos) << data.ErrorReport();
}

// A spin stops its slot where the wheel's angle 0 points, pays that slot's
// value and shows it; the increase then multiplies the prize slots by 1 to 3
// without touching the prize already won. A kind no slot holds lands on an
// empty slot.
TEST(LuckySpin, SpinStopsTheChosenSlotUnderThePointerAndTheIncreaseLeavesItsPrize)
{
    SpinWorld s;
    // Seeded before the fill on purpose: the big draw must still come first at the spin, so
    // FillPrices may not take numbers from this generator.
    s.Draws({PriceType::BigPrice});
    s.mgr().FillPrices();
    engine::RoutineHandle spin = s.w.hub->StartRoutine(s.mgr().SpinTheWheel());
    ASSERT_TRUE(s.w.world.RunUntil([&] { return !spin.IsRunning(); }, 10.0));
    ASSERT_TRUE(s.mgr().WinningSlot);
    EXPECT_EQ(s.mgr().CurrentPriceType, PriceType::BigPrice);
    EXPECT_EQ(s.mgr().WinningSlot->myPriceType, PriceType::BigPrice);
    EXPECT_EQ(s.mgr().PriceWon, 1000);
    EXPECT_EQ(s.mgr().spinController->PriceText->text(), "$1000");
    const float wheel = s.mgr().spinController->SpinCenter->localEulerAngles().z;
    // The wheel's angle and WinningRotation must cancel to whole turns. The added 720 keeps the
    // sum positive, because fmod keeps the sign of its first argument.
    EXPECT_NEAR(std::fmod(wheel + s.mgr().WinningRotation + 720.0f, 360.0f), 0.0f, 0.05f);
    // Reads the world angle, which includes the wheel's turn. The extra half degree keeps a tiny
    // error away from the wrap: a slot at 359.98 gives 0.48 instead of 359.98, still within 0.05
    // of 0.5.
    EXPECT_NEAR(std::fmod(s.mgr().WinningSlot->SlotParent->eulerAngles().z + 360.5f, 360.0f), 0.5f, 0.05f)
        << "the slot stands under the pointer";
    int winners = 0;
    for (const auto& slot : s.mgr().spinController->AllSlots) winners += slot->IsWinning ? 1 : 0;
    EXPECT_EQ(winners, 1);

    engine::RoutineHandle increase = s.w.hub->StartRoutine(s.mgr().IncreasePrices());
    ASSERT_TRUE(s.w.world.RunUntil([&] { return !increase.IsRunning(); }, 10.0));
    auto byKind = ValuesByKind(s.mgr());
    EXPECT_TRUE(AllIn(byKind[PriceType::BigPrice], {1000, 2000, 3000}));
    // The products of 100, 200 and 300 with 1, 2 and 3, duplicates dropped; 500, 700 and 800
    // cannot occur.
    EXPECT_TRUE(AllIn(byKind[PriceType::SmallPrice], {100, 200, 300, 400, 600, 900}));
    EXPECT_TRUE(AllIn(byKind[PriceType::NoPrice], {0}));
    EXPECT_EQ(s.mgr().PriceWon, 1000) << "the prize won keeps its value";
    EXPECT_EQ(s.mgr().CurrentPriceType, PriceType::BigPrice);

    // No big slot on this wheel: a big draw lands on an empty one.
    s.mgr().BigPriceCount = 0;
    // The new count takes effect with a refill, as the slots still hold the kinds of the previous
    // one.
    s.mgr().FillPrices();
    // The first spin already used up its draw, so a new generator is needed for another big one.
    s.Draws({PriceType::BigPrice});
    engine::RoutineHandle missing = s.w.hub->StartRoutine(s.mgr().SpinTheWheel());
    ASSERT_TRUE(s.w.world.RunUntil([&] { return !missing.IsRunning(); }, 10.0));
    ASSERT_TRUE(s.mgr().WinningSlot);
    EXPECT_EQ(s.mgr().WinningSlot->myPriceType, PriceType::NoPrice);
    EXPECT_EQ(s.mgr().PriceWon, 0);
    EXPECT_EQ(s.mgr().spinController->PriceText->text(), "$0");
}

// The spin screen's ways out: what the routine leaves in PriceWon.
TEST(LuckySpinPanel, ExitKeepsTheLastSpinsPrize)
{
    {
        SCOPED_TRACE("not free, exit at once");
        SpinWorld s;
        s.Open(false);
        ASSERT_TRUE(s.w.world.RunUntil([&] { return s.OfferReady(); }, 15.0));
        // Press returns false when the button does not take input.
        EXPECT_FALSE(s.screen().SpinButton->Press()) << "nothing to spin yet: a press would lock the exit";
        ASSERT_TRUE(s.Exit());
        EXPECT_TRUE(s.Closed());
        EXPECT_EQ(s.mgr().PriceWon, 0);
        // No winning slot shows that no spin ran, which a prize of 0 alone could not tell from a
        // losing one.
        EXPECT_FALSE(s.mgr().WinningSlot);
    }
    {
        SCOPED_TRACE("free 1000, then a bought second spin that wins nothing");
        SpinWorld s;
        // One draw for the free spin and one for the bought spin, taken in this order from a
        // single generator.
        s.Draws({PriceType::BigPrice, PriceType::NoPrice});
        s.Open(true);
        ASSERT_TRUE(s.Spin());
        EXPECT_EQ(s.mgr().PriceWon, 1000);
        ASSERT_TRUE(s.Buy());
        // Compares green with red instead of an exact colour. For #3DB453 the gap is (180 - 61) /
        // 255, about 0.47, while a grey such as #8C8C8C has none.
        EXPECT_GT(s.screen().SpinWheelImage->GetColor().g, s.screen().SpinWheelImage->GetColor().r + 0.2f)
            << "the wheel is green after the first spin";
        ASSERT_TRUE(s.Spin());
        EXPECT_GT(s.screen().SpinWheelImage->GetColor().g, s.screen().SpinWheelImage->GetColor().r + 0.2f)
            << "and stays green for the second";
        // No exit is pressed here: after the second spin the routine closes the panel by itself.
        EXPECT_TRUE(s.Closed());
        EXPECT_EQ(s.mgr().PriceWon, 0) << "the second spin's prize replaces the first";
    }
    {
        SCOPED_TRACE("not free, bought and won, exit at the second offer");
        SpinWorld s;
        s.Draws({PriceType::SmallPrice});
        s.Open(false);
        ASSERT_TRUE(s.Buy());
        ASSERT_TRUE(s.Spin());
        // Taken before the second offer, where the slots are multiplied, so the later comparison
        // catches a prize re-read from its slot.
        const int won = s.mgr().PriceWon;
        EXPECT_GT(won, 0);
        ASSERT_TRUE(s.Exit());
        EXPECT_TRUE(s.Closed());
        EXPECT_EQ(s.mgr().PriceWon, won) << "the first spin's value, not the multiplied one on its slot";
    }
}

// Leaving while the price button's ad plays abandons the purchase: the ad
// finishing afterwards buys no spin. A second tap on a priced button charges once.
TEST(LuckySpinPanel, LeavingDuringTheAdBuysNothingAndASecondTapChargesOnce)
{
    {
        SpinWorld s;
        s.Open(false);
        ASSERT_TRUE(s.w.world.RunUntil([&] { return s.OfferReady(); }, 15.0));
        ASSERT_TRUE(RewardsWorld::Press(s.screen().AquirableButton.get()));
        ASSERT_TRUE(s.w.world.RunUntil([] { return engine::AdsSdk::isShowing(); }, 1.0));
        ASSERT_TRUE(s.screen().ExitButton->Press());
        // The ad is already showing, so this waits for its end and a little longer for its report,
        // giving a late purchase time to appear in the checks below.
        s.w.WatchToTheEnd();
        EXPECT_TRUE(s.Closed());
        EXPECT_FALSE(s.screen().IcanSpin);
        EXPECT_FALSE(s.mgr().WinningSlot);
        EXPECT_EQ(s.mgr().PriceWon, 0);
        EXPECT_FALSE(RewardsWorld::Pressable(s.screen().AquirableButton.get()));
    }
    {
        LuckySpinDesignData data = LuckySpinDesignData::Load();
        // Turns the ad price into a money price, which is charged at the press itself and can be
        // checked without waiting.
        data.SpinPrice.NeedToWatchAd = 0;
        data.SpinPrice.Take = GameTakeTypes::Money;
        data.SpinPrice.howMuchTake = 100;
        SpinWorld s(data);
        s.w.player().MoneyCount = 1000;
        s.Open(false);
        ASSERT_TRUE(s.w.world.RunUntil([&] { return s.OfferReady(); }, 15.0));
        EXPECT_TRUE(RewardsWorld::Press(s.screen().AquirableButton.get()));
        // No frame runs between the two presses, so the first one must lock the button at once. A
        // second charge would leave 800 instead of 900.
        EXPECT_FALSE(RewardsWorld::Press(s.screen().AquirableButton.get()));
        EXPECT_EQ(s.w.player().MoneyCount, 900);
        EXPECT_TRUE(s.screen().IcanSpin);
    }
}

// The wheel as the player sees it: offered, then after a first spin that won.
TEST(LuckySpinPanel, WheelBeforeAndAfterASpinOnScreen)
{
    SpinWorld s;
    s.Draws({PriceType::BigPrice});
    s.Open(true);
    ASSERT_TRUE(s.w.world.RunUntil([&] { return s.SpinReady(); }, 10.0));
    s.Shot("lucky_spin_offer");
    ASSERT_TRUE(s.Spin());
    s.Shot("lucky_spin_won");
    ASSERT_TRUE(s.w.world.RunUntil([&] { return s.OfferReady(); }, 15.0));
    s.Shot("lucky_spin_second_offer");
}

// On the result screen: a free spin that wins a small prize, then the exit at
// the second offer. The prize goes into the money before the profit and the
// prize go into experience.
TEST(LuckySpinPanel, ResultScreenPaysTheRealSpinsPrizeBeforeTheExperience)
{
    resulttest::ResultWorld w({400, 1000, 0, 1000}, StorageGoalType::EarnMoney, 5000, 200);
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    LuckySpinPieces spin = BuildLuckySpin(canvas->GetComponent<engine::RectTransform>(), LuckySpinDesignData::Load());
    w.panel->luckySpin = spin.screen;
    w.spinMgr = spin.manager;
    // Same idea as Draws, for a single draw. The loop runs while the manager has no generator and
    // stops as soon as a fitting seed has set one.
    for (int seed = 1; !spin.manager->random; ++seed)
        if (spin.manager->KindOfDraw(engine::DotNetRandom(seed).Next(100)) == PriceType::SmallPrice)
            spin.manager->random = std::make_unique<engine::DotNetRandom>(seed);
    const int money = w.saved().MoneyCount, points = w.saved().LevelPoints;
    int frame = 0, moneyFrame = -1, pointsFrame = -1;
    bool spun = false, left = false;
    // Runs during play and acts as the player: each button is pressed once, when it is ready, and
    // the flags keep a taken press from being repeated.
    w.Play([&] {
        ++frame;
        UI_LuckySpin& s = *spin.screen;
        if (!spun && s.SpinButton->IsInteractable() && s.SpinButtonCorou.IsRunning()) spun = s.SpinButton->Press();
        if (spun && !left && s.ExitButton->IsInteractable() && s.ExitButtonParent->localScale().x > 0.99f)
            left = s.ExitButton->Press();
        // Keeps the first frame in which the saved value differs from its start; -1 means it never
        // changed.
        if (moneyFrame < 0 && w.saved().MoneyCount != money) moneyFrame = frame;
        if (pointsFrame < 0 && w.saved().LevelPoints != points) pointsFrame = frame;
    });
    EXPECT_TRUE(spun && left);
    const int prize = spin.manager->PriceWon;
    EXPECT_TRUE(prize == 100 || prize == 200 || prize == 300) << prize;
    EXPECT_EQ(w.saved().MoneyCount, money + prize);
    // The 1000 is the profit, so a prize of 200 adds 1200 points.
    EXPECT_EQ(w.saved().LevelPoints, points + 1000 + prize);
    ASSERT_GT(moneyFrame, 0);
    // Strictly earlier: paying both in one frame fails, and so does experience that never came, as
    // -1 is below any real frame.
    EXPECT_LT(moneyFrame, pointsFrame) << "the prize is paid before the experience";
    EXPECT_FALSE(spin.screen->gameObject()->activeSelf());
}
