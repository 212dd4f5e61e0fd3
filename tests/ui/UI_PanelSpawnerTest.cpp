/*
 * Drives a panel spawner through whole open and close cycles and checks the order and the frame of
 * the callbacks. The test panel, the caller's actions and a waiting routine all append to one
 * global event list, which the tests read back by name or by frame. The fixture gives slot 28 a
 * real template and copies its own flags into the panel as it is configured, so a test sets a flag
 * first, then calls Open, runs frames, closes the panel and runs frames again. Callbacks that fire
 * in the same step are told apart by their order in the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AssetLoader.h"
#include "game/ui/UI_PanelSpawner.h"
#include "game/ui/UI_PanelTemplates.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Entries look like "AfterOpen@12", the number being the frame in which the event was noted. The
// list is global, so SetUp clears it, and a test that opens several panels clears it again between
// them.
std::vector<std::string> g_events;

void Note(const std::string& what) { g_events.push_back(what + "@" + std::to_string(Time::frameCount())); }

// A panel whose own routine runs until its close button clears it.
class TestPanel : public UI_Panel_Logic_Abstact {
public:
    bool clearAtOnce = false;
    // Each set leaves the other callbacks null, so the merge with the caller's set can be seen
    // both with and without an after-open of the panel's own.
    int ownSet = 0;  // 0: none, 1: a set without after-open, 2: with one
    int waitsInOwnRoutine = 0;

    void InitializeProgressButton(std::function<void()>) override {}
    void Initialize(std::shared_ptr<PanelDataClass>) override
    {
        Note("Initialize");
        if (ownSet == 1) panelActions = std::make_shared<UI_Panel_Actions>([] { Note("PanelBeforeOpen"); }, nullptr, nullptr, nullptr);
        if (ownSet == 2)
            panelActions = std::make_shared<UI_Panel_Actions>(nullptr, [] { Note("PanelAfterOpen"); }, nullptr, nullptr);
    }
    // The routine holds a Ref instead of relying on this, because the panel can be destroyed while
    // the routine is still suspended.
    Routine StartRoutinePanelSpecific() override { return Own(Ref<TestPanel>(this)); }
    Routine EndRoutinePanelSpecific() override { return End(); }
    void OveriddeCloseButton() override
    {
        if (!UIOpenable || !UIOpenable->ClosingButton) return;
        // Whatever was on the button goes first, so that a press does nothing but clear the
        // routine.
        UIOpenable->ClosingButton->onClick.RemoveAllListeners();
        Ref<TestPanel> self(this);
        // The listener captures a Ref, so a press that comes after the panel has gone does
        // nothing.
        UIOpenable->ClosingButton->onClick.AddListener([self] {
            if (self) self->ClearPanelRoutine();
        });
    }

private:
    static Routine Own(Ref<TestPanel> self)
    {
        // This path returns without waiting for a frame, which lets a test check that the spawner
        // adds no wait of its own.
        if (self->clearAtOnce) {
            self->ClearPanelRoutine();
            co_return;
        }
        // The loop has no exit; the panel leaves this phase only when its routine is cleared or
        // the panel goes away.
        for (;;) {
            co_await NextFrame();
            if (self) ++self->waitsInOwnRoutine;
        }
    }
    static Routine End()
    {
        Note("EndRoutine");
        co_return;
    }
};

// Makes a new set on each call. The names have no "Panel" prefix, which is what tells the caller's
// callbacks from the panel's own.
std::shared_ptr<UI_Panel_Actions> CallerActions()
{
    return std::make_shared<UI_Panel_Actions>([] { Note("BeforeOpen"); }, [] { Note("AfterOpen"); },
                                              [] { Note("BeforePlayOut"); }, [] { Note("AfterPlayOut"); });
}

// Stands for game code that awaits a panel. The parameters are taken by value because a coroutine
// outlives the call that starts it, and references would dangle after the first wait.
Routine WaitOnPanel(Ref<UI_PanelSpawner> spawner, std::shared_ptr<UI_Panel_Actions> actions, bool byClass)
{
    if (byClass) {
        Routine r = spawner->CreatePanel<TestPanel>(nullptr, actions);
        co_await r;
    } else {
        Routine r = spawner->CreatePanel(GenericPanelType::StorePanel, nullptr, actions);
        co_await r;
    }
    // Reached only when the awaited routine has ended, so the frame of this note is the one in
    // which the caller gets control back.
    Note("CallerResumed");
}

// An empty component that gives the caller's routine an owner apart from the spawner and the
// panel, so it goes on when the panel is destroyed.
struct Host : Component {};

class PanelSpawnerTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        g_events.clear();
        spawner = GameObject::Create("Spawner")->AddComponent<UI_PanelSpawner>();
        spawner->AllPanelPrefabs.assign(kGenericPanelTypeCount, Template());
        // The lambda reads the fixture's flags when it runs, not here, so a flag set after SetUp
        // still reaches the panel.
        spawner->AllPanelPrefabs[28] = MakePanelTemplate<TestPanel>("TestPanel", {}, [this](TestPanel& p, PanelFrame&) {
            p.StayOpened = stayOpened;
            p.clearAtOnce = clearAtOnce;
            p.ownSet = ownSet;
        });
        // Ties the class to the same slot, so that creating by class and creating by value build
        // the same panel.
        spawner->GenericPanelTypeTypes[28] = PanelClassId::Of<TestPanel>();
        spawner->AwakeInitialize();
        spawner->PanelParent = root;
        caller = GameObject::Create("Caller")->AddComponent<Host>();
    }
    // The registration is kept by the loader and not by the fixture. Removing it here also covers
    // a test that stops early at a failed assertion.
    void TearDown() override { AssetLoader::UnregisterTemplate("panels/Store"); }

    TestPanel* Panel() const { return engine.FindObjectOfType<TestPanel>(true); }
    void Close()
    {
        // A fatal assertion in a helper leaves only the helper: the press is skipped, but the
        // calling test goes on.
        ASSERT_NE(Panel(), nullptr);
        Panel()->UIOpenable->ClosingButton->Press();
    }
    // The default argument is evaluated on each call, so no two panels share a set. Passing null
    // opens the panel without caller actions.
    RoutineHandle Open(bool byClass = false, std::shared_ptr<UI_Panel_Actions> actions = CallerActions())
    {
        return caller->StartRoutine(WaitOnPanel(Ref<UI_PanelSpawner>(spawner), actions, byClass));
    }
    // Adding a half rounds to the nearest count, so a quotient just under a whole number does not
    // lose a frame: 0.5 seconds give 10 steps, 2.0 give 40.
    void Run(double seconds) { engine.StepFrames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
    int64_t FrameOf(const std::string& what) const
    {
        // Matches from the start of the entry up to the "@", so "AfterOpen" does not find
        // "PanelAfterOpen@12". The first match wins, and -1 means that the event never happened.
        for (const auto& e : g_events)
            if (e.rfind(what + "@", 0) == 0) return std::stoll(e.substr(what.size() + 1));
        return -1;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const auto& e : g_events) out.push_back(e.substr(0, e.find('@')));
        return out;
    }

    UI_PanelSpawner* spawner = nullptr;
    Host* caller = nullptr;
    bool stayOpened = false;
    bool clearAtOnce = false;
    int ownSet = 0;
};

TEST_F(PanelSpawnerTest, LifeCycleRunsInOrderAndTheCallerResumesOneFrameAfterTheAfterCloseCallback)
{
    for (bool byClass : {false, true}) {
        SCOPED_TRACE(byClass ? "by class" : "by value");
        g_events.clear();
        RoutineHandle waiting = Open(byClass);
        Run(2.0);
        ASSERT_NE(Panel(), nullptr);
        // The panel's own routine is still held after 40 frames, so it is the press in Close that
        // ends it and not time.
        EXPECT_TRUE(Panel()->PanelRoutine.has_value());
        Close();
        Run(2.0);
        EXPECT_FALSE(waiting.IsRunning());
        EXPECT_EQ(Panel(), nullptr) << "the panel destroys itself when it closes";
        const std::vector<std::string> expected = {"Initialize",    "BeforeOpen", "AfterOpen",    "BeforePlayOut",
                                                   "EndRoutine",    "AfterPlayOut", "CallerResumed"};
        EXPECT_EQ(Names(), expected);
        // If AfterPlayOut is noted in frame 80, the caller must resume in frame 81, neither in the
        // same frame nor later.
        EXPECT_EQ(FrameOf("CallerResumed"), FrameOf("AfterPlayOut") + 1);
    }
}

TEST_F(PanelSpawnerTest, StayOpenedSkipsOnlyTheCloseAnimation)
{
    stayOpened = true;
    RoutineHandle waiting = Open();
    Run(2.0);
    Close();
    Run(0.5);
    EXPECT_FALSE(waiting.IsRunning());
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->gameObject()->activeInHierarchy());
    // A panel that played its close animation would not be left at full scale. The callbacks
    // around the animation are still expected below.
    EXPECT_FLOAT_EQ(Panel()->UIOpenable->PanelRect->localScale().x, 1.0f) << "no close animation ran";
    EXPECT_NE(FrameOf("EndRoutine"), -1);
    EXPECT_EQ(FrameOf("CallerResumed"), FrameOf("AfterPlayOut") + 1);
}

TEST_F(PanelSpawnerTest, PanelThatClearsItsRoutineAtOnceClosesWithoutWaitingInItsStep)
{
    clearAtOnce = true;
    RoutineHandle waiting = Open();
    Run(3.0);
    EXPECT_FALSE(waiting.IsRunning());
    const int64_t afterOpen = FrameOf("AfterOpen");
    const int64_t beforeClose = FrameOf("BeforePlayOut");
    // Checked first because two events that never happened would both give -1 and compare equal.
    ASSERT_NE(afterOpen, -1);
    EXPECT_EQ(beforeClose, afterOpen);
}

TEST_F(PanelSpawnerTest, PanelDestroyedFromOutsideStillEndsItsLifeWithTheCloseCallbacks)
{
    RoutineHandle waiting = Open();
    Run(2.0);
    ASSERT_NE(Panel(), nullptr);
    // The close button is not pressed, so nothing clears the routine; the spawner has to notice by
    // itself that the panel is gone.
    GameObject::Destroy(Panel()->gameObject());  // as its scene's unload would
    Run(0.5);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_NE(FrameOf("BeforePlayOut"), -1);
    EXPECT_NE(FrameOf("AfterPlayOut"), -1);
    EXPECT_EQ(FrameOf("CallerResumed"), FrameOf("AfterPlayOut") + 1);
}

TEST_F(PanelSpawnerTest, StaleParentMakesTheSpawnerWaitForALiveOne)
{
    spawner->PanelParent = nullptr;
    LogCapture log;
    RoutineHandle waiting = Open();
    Run(0.5);
    EXPECT_EQ(engine.FindObjectOfType<TestPanel>(true), nullptr);
    spawner->FillPanelSpawnerParentRecttransform(root);
    Run(0.1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->transform()->parent(), root);
    // The panel is open and nobody has closed it, so the caller must still be waiting.
    EXPECT_TRUE(waiting.IsRunning());
}

TEST_F(PanelSpawnerTest, OnlyCreatingByValueFromAssetsWritesTheTryingLine)
{
    // The asset is the same template as the prefab slot, so both modes build a TestPanel and
    // differ only in the way they get it.
    AssetLoader::RegisterTemplate("panels/Store", spawner->AllPanelPrefabs[28]);
    spawner->AllPanels.assign(kGenericPanelTypeCount, AssetReference());
    spawner->AllPanels[28] = AssetReference("panels/Store");
    struct Case {
        InstatiateType mode;
        bool byClass;
        bool writes;
    };
    for (const Case c : {Case{InstatiateType::Adressables, false, true}, Case{InstatiateType::Adressables, true, false},
                         Case{InstatiateType::Prefab, false, false}, Case{InstatiateType::Prefab, true, false}}) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + (c.byClass ? " by class" : " by value"));
        spawner->instatiateType = c.mode;
        // A capture made inside the loop keeps the line written by one case from counting for the
        // next.
        LogCapture log;
        RoutineHandle waiting = Open(c.byClass);
        Run(2.0);
        ASSERT_NE(Panel(), nullptr);
        Close();
        Run(2.0);
        EXPECT_FALSE(waiting.IsRunning());
        EXPECT_EQ(log.Contains("Trying to create StorePanel"), c.writes);
    }
}

TEST_F(PanelSpawnerTest, MergedCallbacksRunThePanelsFirstAndLogWhetherItHadAnAfterOpen)
{
    struct Case {
        int panelSet;
        bool callerGivesSet;
        std::vector<std::string> afterOpens;
        const char* line;  // "" when nothing is merged
    };
    // Only the two middle rows have both sets and so merge: the panel's callback comes first, with
    // "B" logged when it has an after-open and "A" when it has none. With one set alone neither
    // line appears.
    const Case cases[] = {
        {2, false, {"PanelAfterOpen"}, ""},
        {1, true, {"AfterOpen"}, "A"},
        {2, true, {"PanelAfterOpen", "AfterOpen"}, "B"},
        {0, true, {"AfterOpen"}, ""},
    };
    for (const Case& c : cases) {
        g_events.clear();
        ownSet = c.panelSet;
        LogCapture log;
        RoutineHandle waiting = Open(false, c.callerGivesSet ? CallerActions() : nullptr);
        Run(2.0);
        Close();
        Run(2.0);
        std::vector<std::string> afterOpens;
        // The substring matches "AfterOpen" and "PanelAfterOpen" alike and keeps their order,
        // which is the point of the comparison.
        for (const auto& n : Names())
            if (n.find("AfterOpen") != std::string::npos) afterOpens.push_back(n);
        EXPECT_EQ(afterOpens, c.afterOpens);
        const auto& lines = log.Lines();
        // The whole line has to be equal, as a search for a single letter inside the text would
        // match other log lines too.
        const bool a = std::find(lines.begin(), lines.end(), "A") != lines.end();
        const bool b = std::find(lines.begin(), lines.end(), "B") != lines.end();
        EXPECT_EQ(a, std::string(c.line) == "A");
        EXPECT_EQ(b, std::string(c.line) == "B");
    }
}

TEST_F(PanelSpawnerTest, RegisterKeepsTheFirstLivePanelOfAValue)
{
    auto* first = GameObject::Create("First")->AddComponent<TestPanel>();
    auto* second = GameObject::Create("Second")->AddComponent<TestPanel>();
    // Both panels are alive, so the second call must leave the entry as it is.
    spawner->AddCurrentlyOpenPanelToDictionary(GenericPanelType::LeagueGaragePopup, first);
    spawner->AddCurrentlyOpenPanelToDictionary(GenericPanelType::LeagueGaragePopup, second);
    EXPECT_EQ(spawner->CurrentlyOpennedPanels[GenericPanelType::LeagueGaragePopup].get(), first);
}

TEST_F(PanelSpawnerTest, MissingTemplateOpensNothingAndEndsAtOnce)
{
    LogCapture log;
    // Starts the spawner's routine directly and not through Open, whose "CallerResumed" note would
    // keep the event list from staying empty.
    RoutineHandle waiting =
        caller->StartRoutine(spawner->CreatePanel(GenericPanelType::Catalog, nullptr, CallerActions()));
    Run(0.1);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(log.Contains("Catalog"));
}

} // namespace
