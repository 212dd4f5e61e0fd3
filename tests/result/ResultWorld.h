/*
 * Builds a complete result screen by hand and plays it frame by frame. The constructor turns a
 * list of profits into seated bidders with bought units, then wires an inactive panel to its rows,
 * goal panel and button. Tests adjust the prize, saved data or panel switches after that, and call
 * Play, which steps the hub's engine until the panel's routine ends. FixedPrizeSpin takes the
 * wheel's place and records how it was called.
 */
#pragma once
// A result screen on the counter hub: four bidders with given profits, four
// rows, the goal panel, the OK button and the stand-in spin; the league runs.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/auction/PlayerManager.h"
#include "game/city/LeagueManager.h"
#include "game/result/UI_ResultPanel.h"
#include "tests/counters/CounterHub.h"

namespace resulttest {

// A spin that turns no wheel: it clears the last prize and awards a fixed one,
// counting its runs, so the screen's steps around it show.
struct FixedPrizeSpin : LuckySpinScreen {
    // Passed by value when the spin starts, so a test has to set it before Play.
    int StandInPrize = 0;
    int RunCount = 0;
    bool LastRunWasFree = false;
    engine::Routine SkippablePlayRoutine(LuckySpinPrize* luckySpingMgr, bool isFree) override
    {
        // This method is a plain function that returns a routine, so the count and the flag change
        // at the call itself, not when the routine is first resumed.
        ++RunCount;
        LastRunWasFree = isFree;
        return Award(engine::Ref<LuckySpinPrize>(luckySpingMgr), StandInPrize);
    }
    static engine::Routine Award(engine::Ref<LuckySpinPrize> prize, int value)
    {
        // Cleared first and awarded half a second later, so a screen that reads the prize without
        // waiting for the routine sees 0. The reference is tested on both sides of the wait
        // because frames run in between.
        if (prize) prize->PriceWon = 0;
        co_await engine::Seconds(0.5f);
        if (prize) prize->PriceWon = value;
    }
};

inline engine::GameObject* Child(const char* name, engine::Transform* parent)
{
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}

struct ResultWorld {
    // Declared first, so the hub exists before the constructor body creates game objects and is
    // destroyed after the other members.
    CounterHub h;  // the game's hub, its league manager included
    // The bidders are built with pointers to these entries. Entry 3 belongs to the player even
    // when fewer than four are seated.
    CharacterSO characters[4];
    PlayerManager* players = nullptr;
    UI_ResultPanel* panel = nullptr;
    FixedPrizeSpin* spin = nullptr;
    LuckySpinPrize* spinMgr = nullptr;

    // Profits by seat (opponents 0-2, the player last); each is one unit bought at 1000.
    explicit ResultWorld(std::vector<int> profits, StorageGoalType goal = StorageGoalType::EarnMoney, int storageGoal = 5000,
                         int progress = 0, float spinMark = 0.1f)
    {
        const char* names[] = {"Ann", "Bob", "Cid", "You"};
        for (int i = 0; i < 4; ++i) characters[i].CharacterName = names[i];
        h.saves->LastSavedData.leagueData->leagueState = LeagueState::Running;
        players = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        for (size_t seat = 0; seat < profits.size(); ++seat) {
            // The last profit is the player's whatever the list's length: {300, 700} seats Ann and
            // You.
            const bool player = seat + 1 == profits.size();
            players->AllPersons.emplace_back(&characters[player ? 3 : seat], engine::Ref<UI_Person>());
            // A profit of 0 means a bidder with no units at all, not one who broke even.
            if (profits[seat] == 0) continue;
            auto unit = std::make_shared<StorageUnit>();
            unit->BoughtPrice = 1000;
            // A profit of 400 becomes a unit worth 1400, and -500 one worth 500.
            unit->Price = 1000 + profits[seat];
            players->AllPersons.back().BoughtStorageUnits.push_back(unit);
        }
        players->goalType = goal;
        players->StorageGoal = storageGoal;
        players->LevelProgress = progress;

        engine::GameObject* root = Child("UI_ResultPanel", nullptr);
        // Switched off before the panel is added, so all the wiring below is done on a hidden
        // screen.
        root->SetActive(false);
        panel = root->AddComponent<UI_ResultPanel>();
        spin = Child("LuckySpin", root->transform())->AddComponent<FixedPrizeSpin>();
        spinMgr = Child("LuckySpinManager", root->transform())->AddComponent<LuckySpinPrize>();
        panel->luckySpin = spin;
        // Four rows are made however many bidders there are, which lets a test check the rows left
        // over.
        for (int k = 0; k < 4; ++k) {
            engine::GameObject* row = Child("Row", root->transform());
            auto* r = row->AddComponent<UI_PlayerResult>();
            r->RatingsText = Child("Rank", row->transform())->AddComponent<engine::Text>();
            r->CrownObject = Child("Crown", row->transform())->GetComponent<engine::RectTransform>();
            r->LuckySpinObject = Child("Spin", row->transform())->GetComponent<engine::RectTransform>();
            engine::GameObject* money = Child("Money", row->transform());
            money->AddComponent<engine::Text>();
            r->ProgressText_L = money->AddComponent<LocalizedTextmeshProInRuntime>();
            r->ProgressText_L->thisText = money->GetComponent<engine::Text>();
            r->ProgressSlider = Child("Bar", row->transform())->AddComponent<engine::Slider>();
            r->LuckySpinGoalSlider = Child("Mark", row->transform())->AddComponent<engine::Slider>();
            // The mark is a fraction of the bar: at 0.1 and a goal of 5000 it lies at a profit of
            // 500. It is set without notifying listeners.
            r->LuckySpinGoalSlider->SetValueWithoutNotify(spinMark);
            panel->myPlayersResult.push_back(r);
        }
        engine::GameObject* goalPanel = Child("Goal", root->transform());
        auto* g = goalPanel->AddComponent<UI_StorageResult>();
        g->SliderText = Child("GoalText", goalPanel->transform())->AddComponent<engine::Text>();
        g->ProgressSlider = Child("GoalBar", goalPanel->transform())->AddComponent<engine::Slider>();
        g->particles = Child("Confetti", goalPanel->transform());
        // Starts inactive, so finding it active later means that the screen turned it on.
        g->particles->SetActive(false);
        panel->storageResult = g;
        panel->OkButton = Child("OK", root->transform())->AddComponent<engine::Button>();
    }

    PlayerSavedData& saved() { return h.player(); }
    LeagueData& league() { return *h.saves->LastSavedData.leagueData; }
    LevelSaveableData& level() { return h.saves->LastSavedData.CurrentCityData->LastlevelData; }
    UI_PlayerResult* row(int k) { return panel->myPlayersResult[static_cast<size_t>(k)].get(); }

    // Plays the screen to its end, tapping OK once it shows; `each` sees every frame.
    template <typename F>
    void Play(F each, double step = 0.05)
    {
        // Started on the player manager and not on the panel, whose own object is inactive before
        // the screen opens and after it closes.
        engine::RoutineHandle run = players->StartRoutine(panel->Play(players, spinMgr));
        // The bound is 200 seconds of game time at the default step, so a stuck screen fails
        // instead of hanging.
        for (int frame = 0; frame < 4000 && run.IsRunning(); ++frame) {
            h.engine.Step(step);
            each();
            // The button counts as shown once it has grown to full size. It is pressed on each
            // frame that finds it so, after the observer has seen that frame.
            if (panel->OkButton->transform()->localScale().x >= 1.0f) panel->OkButton->onClick.Invoke();
        }
        // A fatal failure here leaves just this function; the test that called Play goes on to its
        // own checks.
        ASSERT_FALSE(run.IsRunning()) << "the result screen did not end";
    }
    void Play()
    {
        Play([] {});
    }
};

} // namespace resulttest
