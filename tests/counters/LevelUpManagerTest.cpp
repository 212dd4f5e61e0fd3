#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

#include "engine/platform/AdsSdk.h"
#include "tests/counters/CounterHub.h"

namespace {
LevelUpController* MakeBar()
{
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("LevelBar");
    go->SetActive(false);
    auto* bar = go->AddComponent<LevelUpController>();
    auto label = [go](const char* n) {
        return engine::GameObject::CreateWith<engine::RectTransform>(n, go->transform())->AddComponent<engine::Text>();
    };
    bar->TextMeshProField = label("Points");
    bar->CurrentLevelText = label("Level");
    bar->LevelUpProgressSlider =
        engine::GameObject::CreateWith<engine::RectTransform>("Slider", go->transform())->AddComponent<engine::Slider>();
    go->SetActive(true);
    return bar;
}

PlayerLevelUpData Stored(CounterHub& h) { return {h.player().PlayerLevel, h.player().LevelPoints}; }

struct Shown {
    std::vector<int> levels;  // in the order the panels opened
    int mostAtOnce = 0;
};

// Closes each level-up panel once it runs, noting its level, until the award
// has played out; beforeClose runs on each panel first.
Shown CloseEveryPanel(CounterHub& h, const std::function<void(UI_Panel_LevelUp*)>& beforeClose = nullptr)
{
    Shown shown;
    std::set<int> seen;
    for (int frame = 0; frame < 2000 && (h.levels->IsShowingAward() || !h.OpenPanels().empty()); ++frame) {
        h.engine.Step(0.05);
        const auto open = h.OpenPanels();
        shown.mostAtOnce = std::max(shown.mostAtOnce, static_cast<int>(open.size()));
        for (UI_Panel_LevelUp* p : open) {
            if (!p->PanelRoutine || !seen.insert(p->GetInstanceID()).second) continue;
            shown.levels.push_back(p->LevelUpData ? p->LevelUpData->NewLevel : -1);
            if (beforeClose) beforeClose(p);
            p->UIOpenable->ClosingButton->onClick.Invoke();
            p->UIOpenable->ClosingButton->onClick.Invoke();  // a second tap pays nothing more
        }
    }
    return shown;
}
} // namespace

TEST(LevelUpManager, ThresholdsGrowByTheFactorAndSaturate)
{
    CounterHub h;
    const int expected[] = {2000, 2400, 2880, 3456, 4147, 4976, 5971};
    for (int level = 1; level <= 7; ++level) EXPECT_EQ(h.levels->PointsToNextLevel(level), expected[level - 1]);
    EXPECT_EQ(h.levels->PointsToNextLevel(200), INT_MAX);
    EXPECT_EQ(h.levels->PointsToNextLevel(INT_MAX), INT_MAX);
}

TEST(LevelUpManager, AwardsStoreTheNewLevelAndOpenOnePanelPerLevelInOrder)
{
    struct Case {
        const char* what;
        PlayerLevelUpData from;
        int award;
        PlayerLevelUpData stored;
        std::vector<int> panels;
    };
    const Case cases[] = {
        {"exactly the threshold", {1, 1990}, 10, {2, 0}, {2}},
        {"two levels", {1, 0}, 5000, {3, 600}, {2, 3}},
        {"nothing to gain", {1, 100}, 0, {1, 100}, {}},
        // Levels 1 to 10 take 51910 and level 11 takes 12380: the rest is counted into level 12.
        {"more than ten levels", {1, 0}, 70000, {12, 5710}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CounterHub h([&](CounterHub& hub) {
            hub.player().PlayerLevel = c.from.LevelUp;
            hub.player().LevelPoints = c.from.LenvelPoints;
        });
        LevelUpController* bar = MakeBar();
        h.levels->AddValue(c.award);
        EXPECT_EQ(Stored(h), c.stored);
        const Shown shown = CloseEveryPanel(h);
        EXPECT_EQ(shown.levels, c.panels);
        EXPECT_LE(shown.mostAtOnce, 1);
        EXPECT_EQ(h.pawnShop->pawningChecks, 1);
        EXPECT_EQ(bar->CurrentLevelText->text(), std::to_string(c.stored.LevelUp));
    }
}

TEST(LevelUpManager, TwoAwardsInARowEachShowAndPayTheirOwnPanels)
{
    CounterHub h;
    MakeBar();
    const int money = h.player().MoneyCount;
    h.levels->AddValue(2000);  // level 2
    h.levels->AddValue(2400);  // level 3
    EXPECT_EQ(Stored(h), (PlayerLevelUpData{3, 0}));
    const Shown shown = CloseEveryPanel(h);
    EXPECT_EQ(shown.levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(h.pawnShop->pawningChecks, 2);
    EXPECT_EQ(h.player().MoneyCount, money + 2 * 3);  // half of 7 per panel
}

TEST(LevelUpManager, WithoutABarThePanelsStillShowAndPawningIsAsked)
{
    CounterHub h;
    h.levels->AddValue(5000);
    EXPECT_EQ(Stored(h), (PlayerLevelUpData{3, 600}));
    EXPECT_EQ(CloseEveryPanel(h).levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(h.pawnShop->pawningChecks, 1);
}

// The reward is paid exactly once: half of it on closing, or the whole of it
// by the price button once its ads have been watched, after which closing
// pays nothing more. An ad skipped, or a close while the ad still plays,
// leaves only the half.
TEST(LevelUpManager, PanelPaysItsRewardOnceByTheButtonOrHalfOnClose)
{
    enum class Use { CloseOnly, Button, ButtonAdSkipped, CloseDuringTheAd };
    const struct {
        int ads;
        Use use;
        int paid;
    } cases[] = {
        {0, Use::CloseOnly, 3}, {0, Use::Button, 7},          {1, Use::CloseOnly, 3},
        {1, Use::Button, 7},    {1, Use::ButtonAdSkipped, 3}, {1, Use::CloseDuringTheAd, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ads " << c.ads << ", case " << static_cast<int>(c.use));
        CounterHub h;
        h.reward.NeedToWatchAd = c.ads;
        h.Run(3.0);  // the ads stand-in starts and has a rewarded ad ready
        if (c.use == Use::ButtonAdSkipped) engine::AdsSdk::QueueAnswer("Rewarded Android", engine::AdsAnswer::Skipped);
        const int money = h.player().MoneyCount;
        h.levels->AddValue(2000);
        h.Run(2.0);
        auto open = h.OpenPanels();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->WhatToAquireCount->thisText->text(), "3$");
        EXPECT_EQ(open[0]->LevelUpText->text(), "2");
        ASSERT_TRUE(open[0]->AquirableButton->butonCtrl->Button->interactable());
        CloseEveryPanel(h, [&](UI_Panel_LevelUp* p) {
            if (c.use == Use::CloseOnly) return;
            ASSERT_TRUE(p->AquirableButton->butonCtrl->Button->Press());
            EXPECT_FALSE(p->AquirableButton->butonCtrl->Button->Press()) << "a second tap starts nothing";
            if (c.use == Use::CloseDuringTheAd || c.ads == 0) return;
            h.Run(8.0);  // the ad plays to its end (or is skipped)
        });
        h.Run(8.0);  // an ad still playing after the close ends too
        EXPECT_EQ(h.player().MoneyCount, money + c.paid);
    }
}

TEST(LevelUpManager, BarGoneDuringTheAnimationStillQueuesThePanel)
{
    CounterHub h;
    LevelUpController* bar = MakeBar();
    h.levels->AddValue(2500);
    h.Run(0.3);
    engine::GameObject::Destroy(bar->gameObject());
    EXPECT_EQ(CloseEveryPanel(h).levels, (std::vector<int>{2}));
}

// A level gained empties the full bar into the new level at once: no frame
// shows the old level's threshold as points while the level counts up.
TEST(LevelUpManager, TheBarNeverStandsFullAfterALevelUp)
{
    CounterHub h([](CounterHub& hub) {
        hub.player().PlayerLevel = 1;
        hub.player().LevelPoints = 1500;
    });
    LevelUpController* bar = MakeBar();
    h.levels->AddValue(1000);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 400 && (h.levels->IsShowingAward() || !h.OpenPanels().empty()); ++frame) {
        h.engine.Step(0.05);
        if (shown.empty() || shown.back() != bar->TextMeshProField->text()) shown.push_back(bar->TextMeshProField->text());
        for (UI_Panel_LevelUp* p : h.OpenPanels())
            if (p->PanelRoutine) p->UIOpenable->ClosingButton->onClick.Invoke();
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "2000/2000"), 0) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.back(), "500/2400");
}
