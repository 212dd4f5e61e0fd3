/*
 * Checks the switch from one scene to another behind an overlay that fades to black and back.
 * Small real scenes run on a headless engine, and State sums up each frame as a line of text:
 * active scene, loaded scenes, camera stacking and cover. Record turns a whole switch into the
 * list of its distinct states, which is compared with the expected order. The other tests cover a
 * second switch during a first, an unknown scene, scenes without a camera, and the picture drawn
 * in mid-fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/ui/ReadableLayout.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "game/core/PernamentScene.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/AddCamera.h"
#include "game/ui/SceneNames.h"
#include "game/ui/TransitionAnim.h"
#include "game/ui/TransitionManager.h"
#include "tests/support/GameWorld.h"

using namespace engine;

namespace {

// Waits on a switch as game code would and notes what it finds on resuming. The note is written
// only after the awaited routine ends, so it shows whether the caller was resumed too early.
// `notes` must outlive the routine.
Routine SwitchAndNote(Ref<TransitionManager> manager, SceneNames target, std::vector<std::string>* notes)
{
    Routine r = manager->SwitchToSceneRoutine(target);
    co_await r;
    SceneManager& sm = SceneManager::Get();
    notes->push_back("resumed active=" + sm.GetActiveScene()->name() +
                     (sm.IsLoaded(kTransitionOverlayScene) ? " overlay" : " no overlay"));
}

// An empty component, needed only because a routine has to be started on one.
struct Host : Component {};

class TransitionManagerTest : public ::testing::Test {
protected:
    TransitionManagerTest()
    {
        // Screen and device are given the same small size before the hub starts; 90 by 160 keeps
        // rendered frames cheap and puts the centre at (45, 80).
        Screen::SetSize(90, 160);
        Device::SetScreenSize(90, 160);
        hub = world.StartWithHub(SceneNameText(SceneNames::_01_City_Main));
        manager = hub->TransitionMgr.get();
        engine.StepFrames(2, kDt);
    }
    // The device size is global state and would otherwise carry over into other tests.
    ~TransitionManagerTest() override { Device::Reset(); }

    // What the player and the scene list show this frame, as one line.
    std::string State() const
    {
        SceneManager& sm = SceneManager::Get();
        // Between two scenes there may be no active one, so the null case gets a name of its own.
        std::string s = "active=" + (sm.GetActiveScene() ? sm.GetActiveScene()->name() : std::string("none"));
        // Names are tested in a fixed order, so the line does not depend on the order in which
        // scenes were loaded.
        for (const char* name : {"_01_City_Main", "_03_Garage", kTransitionOverlayScene})
            if (sm.IsLoaded(name)) s += std::string(" +") + name;
        // The overlay counts as stacked only if its camera is really in the stack of the manager's
        // current scene camera. Both may be null during a switch or in a scene without a camera.
        const bool stacked = manager->newSceneCamera && manager->OverlayCamera &&
                             std::find(manager->newSceneCamera->cameraStack.begin(),
                                       manager->newSceneCamera->cameraStack.end(),
                                       manager->OverlayCamera) != manager->newSceneCamera->cameraStack.end();
        if (stacked) s += " stacked";
        if (manager->transition && manager->transition->Image) {
            // Alpha 0 reads as clear, 1 as covered and anything between, such as 0.4, as fading. A
            // whole fade thus makes one entry instead of one per frame.
            const float a = manager->transition->Image->color.a;
            s += a <= 0.0f ? " clear" : a >= 1.0f ? " covered" : " fading";
        }
        return s;
    }
    // Runs until the handle ends, keeping each change of state once.
    std::vector<std::string> Record(const RoutineHandle& h)
    {
        std::vector<std::string> states{State()};
        engine.StepUntil(
            [&] {
                // Compared only with the last entry, so a state that comes back later is listed
                // again. The state is taken before the handle is tested, which keeps the final one
                // in the list.
                const std::string now = State();
                if (now != states.back()) states.push_back(now);
                return !h.IsRunning();
            },
            2000, kDt);
        return states;
    }

    static constexpr double kDt = 0.05;
    test_support::GameWorld world;
    // A shorthand for the world's engine. It must stay declared after `world`, since members are
    // initialised in this order.
    Engine& engine = world.engine;
    PernamentScene* hub = nullptr;
    TransitionManager* manager = nullptr;
};

TEST_F(TransitionManagerTest, SwitchRunsItsStepsInOrderAndTheCallerResumesOnTheTargetWithoutOverlay)
{
    auto* caller = GameObject::Create("Connector")->AddComponent<Host>();
    // The switch unloads the scene the caller was created in. Without this the caller would go
    // with it, and its routine would never resume.
    SceneManager::Get().DontDestroyOnLoad(caller->gameObject());
    std::vector<std::string> notes;
    RoutineHandle h = caller->StartRoutine(SwitchAndNote(Ref<TransitionManager>(manager), SceneNames::_03_Garage, &notes));
    // Every state a player could see, in order. The covered entries in the middle carry the point:
    // the old scene leaves and the new one arrives only while the screen is black.
    const std::vector<std::string> expected = {
        "active=_01_City_Main +_01_City_Main",
        // 1. the overlay is loaded, its image transparent; 2. stacked on the old scene's camera
        "active=_01_City_Main +_01_City_Main +_Overlay clear",
        "active=_01_City_Main +_01_City_Main +_Overlay stacked clear",
        // 3. it fades in until it covers the screen
        "active=_01_City_Main +_01_City_Main +_Overlay stacked fading",
        "active=_01_City_Main +_01_City_Main +_Overlay stacked covered",
        // 4. - 5. the old scene is gone, its camera with it
        "active=_Overlay +_Overlay covered",
        // 6. the new scene is loaded behind the cover; 7. - 8. made active, the overlay stacked on its camera
        "active=_Overlay +_03_Garage +_Overlay covered",
        "active=_03_Garage +_03_Garage +_Overlay stacked covered",
        // 9. - 10. it fades out over the new scene
        "active=_03_Garage +_03_Garage +_Overlay stacked fading",
        "active=_03_Garage +_03_Garage +_Overlay stacked clear",
        // 11. unstacked; 12. the overlay scene unloaded
        "active=_03_Garage +_03_Garage +_Overlay clear",
        "active=_03_Garage +_03_Garage",
    };
    EXPECT_EQ(Record(h), expected);
    ASSERT_EQ(notes.size(), 1u);
    // The caller resumes after the overlay scene is unloaded, not merely after the new scene is
    // active.
    EXPECT_EQ(notes[0], "resumed active=_03_Garage no overlay");
}

TEST_F(TransitionManagerTest, SecondSwitchWhileOneRunsIsIgnored)
{
    manager->SwitchToScene("_03_Garage");
    // Five frames, 0.25 s, put the second call in the middle of the first switch.
    engine.StepFrames(5, kDt);
    LogCapture log;
    manager->SwitchToScene("_01_City_Main");
    // 200 frames are 10 s, time enough for a second switch to happen if it had been queued instead
    // of ignored.
    engine.StepFrames(200, kDt);
    EXPECT_FALSE(manager->IsSwitching());
    EXPECT_EQ(SceneManager::Get().GetActiveScene()->name(), "_03_Garage");
    EXPECT_TRUE(log.Contains("ignored"));
}

// A caller that waits on its switch is not told "done" while another switch
// runs: its switch follows the running one, and it resumes on its own target.
TEST_F(TransitionManagerTest, AWaitedSwitchDuringAnotherWaitsForItAndThenSwitches)
{
    // The garage comes first and the caller then asks for the city, which was the starting scene.
    // Ending there proves nothing alone, so the log line and the running handle are checked as
    // well.
    manager->SwitchToScene("_03_Garage");
    engine.StepFrames(5, kDt);
    auto* caller = GameObject::Create("Connector")->AddComponent<Host>();
    SceneManager::Get().DontDestroyOnLoad(caller->gameObject());
    std::vector<std::string> notes;
    LogCapture log;
    RoutineHandle h =
        caller->StartRoutine(SwitchAndNote(Ref<TransitionManager>(manager), SceneNames::_01_City_Main, &notes));
    engine.StepFrames(2, kDt);
    // The caller must still be waiting here; returning at once would tell it that its switch was
    // done.
    EXPECT_TRUE(h.IsRunning());
    EXPECT_TRUE(log.Contains("waits for it"));
    ASSERT_TRUE(engine.StepUntil([&] { return !h.IsRunning(); }, 2000, kDt));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "resumed active=_01_City_Main no overlay");
}

TEST_F(TransitionManagerTest, UnknownSceneIsRefusedBeforeAnythingIsUnloaded)
{
    LogCapture log;
    // The name is checked before the overlay is loaded, so a wrong one costs nothing: the city
    // stays active and the manager is free for the next switch.
    manager->SwitchToScene("_02_NoSuchScene");
    engine.StepFrames(60, kDt);
    EXPECT_EQ(SceneManager::Get().GetActiveScene()->name(), "_01_City_Main");
    EXPECT_FALSE(SceneManager::Get().IsLoaded(kTransitionOverlayScene));
    EXPECT_FALSE(manager->IsSwitching());
    EXPECT_TRUE(log.Contains("_02_NoSuchScene"));
}

TEST_F(TransitionManagerTest, SceneWithoutACameraIsSwitchedToAndSwitchedFrom)
{
    // The scene holds one empty object and no camera, so there is nothing to stack the overlay on.
    SceneManager::Get().Register("Bare", [](Scene& s) { s.CreateRoot("Nothing"); });
    // The first switch thus begins without a known camera and ends in a scene without one; the
    // second leaves that scene again. Every stacking step has to cope with null.
    manager->newSceneCamera = nullptr;
    manager->SwitchToScene("Bare");
    engine.StepFrames(200, kDt);
    EXPECT_EQ(SceneManager::Get().GetActiveScene()->name(), "Bare");
    EXPECT_FALSE(SceneManager::Get().IsLoaded(kTransitionOverlayScene));
    manager->SwitchToScene("_03_Garage");
    engine.StepFrames(200, kDt);
    EXPECT_EQ(SceneManager::Get().GetActiveScene()->name(), "_03_Garage");
}

TEST_F(TransitionManagerTest, ScreenshotMidFadeShowsTheOverlay)
{
    // Created before the frame below, which it draws, so that `before` holds the uncovered city.
    FrameRenderer frames(engine);
    engine.Step(kDt);
    const Color32 before = Screen::frame().Get(45, 80);
    manager->SwitchToScene("_03_Garage");
    // Waits for the state instead of counting frames, since loading the overlay takes some frames
    // before the fade begins.
    ASSERT_TRUE(engine.StepUntil([&] { return State().find("fading") != std::string::npos; }, 200, kDt));
    engine.StepFrames(6, kDt);  // about half way in
    const Color32 mid = Screen::frame().Get(45, 80);
    // Written under the current directory, so the picture can be looked at after a run.
    const std::string dir = (std::filesystem::current_path() / "transition_screenshots").string();
    HeadlessBackend shots(dir);
    EXPECT_TRUE(shots.WriteScreenshot(Screen::frame(), "mid_fade"));
    uitest::ExpectReadableLayout("mid_fade");
    // The city's clear colour darkened by the black cover, neither untouched nor fully black.
    EXPECT_LT(mid.g, before.g);
    EXPECT_GT(mid.g, 0);
}

} // namespace
