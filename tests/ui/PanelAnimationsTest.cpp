/*
 * Checks how panels open and close: fade, scaling, blocked input, and what becomes of the object
 * at the end. Each test builds a panel by hand, starts an animation and advances the engine in
 * fixed frames of 0.05 s, so durations can be worked out as frame counts. Some tests stop game
 * time to show which animations run on real time. Helpers create a panel ready to open or already
 * open, and measure how long a routine takes.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ui/AnimUIPanelListOpenableBG.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/AnimUiPanelOpenable.h"
#include "game/ui/UI_PanelAnimStarterMain.h"
#include "game/ui/UI_PausePanel.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A small routine to pass in as an extra animation. The co_return is what makes it a coroutine;
// the flag it sets must outlive it.
Routine Mark(bool* ran)
{
    *ran = true;
    co_return;
}

class PanelAnimationsTest : public uitest::UiFixture {
protected:
    static constexpr double kDt = 0.05;
    // Seconds until the handle reads as ended, in fixed frames.
    double SecondsUntilDone(const RoutineHandle& h)
    {
        // Measured on the unscaled clock, so the result does not depend on game time running. The
        // wait gives up after 400 frames, about 20 s, and then returns that time instead of
        // failing.
        const double t0 = Time::unscaledTimeAsDouble();
        engine.StepUntil([&] { return !h.IsRunning(); }, 400, kDt);
        return Time::unscaledTimeAsDouble() - t0;
    }
    // Gives back a panel whose opening has ended, as the starting point for tests of closing.
    AnimUIPanelOpenableBG* Opened()
    {
        AnimUIPanelOpenableBG* anim = Openable(false);
        SecondsUntilDone(anim->PlayIn());
        return anim;
    }
    AnimUIPanelOpenableBG* Openable(bool unscaled, float openTime = 0.3f)
    {
        RectTransform* panel = Rect("Panel", root);
        auto* anim = panel->gameObject()->AddComponent<AnimUIPanelOpenableBG>();
        anim->myCanvasGroup = panel->gameObject()->AddComponent<CanvasGroup>();
        anim->PanelRect = Rect("Body", panel);
        anim->openTime = openTime;
        anim->UseUnscaledTime = unscaled;
        // The fields are filled after the component was added to an active object, so OnEnable is
        // called here once they are in place.
        anim->OnEnable();
        return anim;
    }
};

TEST_F(PanelAnimationsTest, OpeningTakesTheFixedFadePlusTheOpenTimeAndBlocksInputMeanwhile)
{
    AnimUIPanelOpenableBG* anim = Openable(false, 0.3f);
    RoutineHandle h = anim->PlayIn();
    // Checked before a frame has passed: input is blocked by PlayIn itself.
    EXPECT_FALSE(anim->myCanvasGroup->interactable);
    // 11 frames are 0.55 s, just past the 0.5 s fade.
    engine.StepFrames(11, kDt);  // the fade is over, the body has not grown yet
    EXPECT_NEAR(anim->myCanvasGroup->alpha, 1.0f, 1e-5);
    EXPECT_LT(anim->PanelRect->localScale().x, 0.2f);
    EXPECT_FALSE(anim->myCanvasGroup->interactable);
    SecondsUntilDone(h);
    EXPECT_TRUE(anim->myCanvasGroup->interactable);
    EXPECT_FLOAT_EQ(anim->PanelRect->localScale().x, 1.0f);

    const double shortOpen = SecondsUntilDone(Openable(false, 0.3f)->PlayIn());
    const double longOpen = SecondsUntilDone(Openable(false, 0.9f)->PlayIn());
    // Only the body follows openTime; the frame loop adds the same few frames
    // to both, give or take the frame in which a float time runs out.
    EXPECT_NEAR(longOpen - shortOpen, 0.6, kDt + 1e-6);
    // The lower bound is the 0.5 s fade plus the 0.3 s opening. The upper one allows six extra
    // frames, 0.8 + 0.3 = 1.1 s, for the steps in between.
    EXPECT_GE(shortOpen, 0.8 - 1e-6);
    EXPECT_LE(shortOpen, 0.8 + 6 * kDt + 1e-6);
}

TEST_F(PanelAnimationsTest, TimeBaseDecidesWhetherAnOpeningProgressesWhileGameTimeIsStopped)
{
    for (bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled ? "real time" : "game time");
        AnimUIPanelOpenableBG* anim = Openable(unscaled);
        // The hold lasts until the end of the loop body, so each round stops game time for itself
        // and releases it again.
        TimeHold hold = Time::Hold();
        RoutineHandle h = anim->PlayIn();
        // 40 frames are 2 s, well over what an opening takes. If it still runs after that, it is
        // standing still and not just slow.
        engine.StepFrames(40, kDt);
        EXPECT_EQ(h.IsRunning(), !unscaled);
        // In the game time round the opening is still pending, so the panel is removed before the
        // hold ends and lets time go on.
        GameObject::Destroy(anim->gameObject());
        engine.Step(kDt);
    }
}

TEST_F(PanelAnimationsTest, CloseOptionsDecideBetweenDestroyingAndDeactivating)
{
    AnimUIPanelOpenableBG* destroyed = Opened();
    // The Ref shows the destruction by turning null; asking the raw pointer afterwards would not
    // be valid.
    Ref<GameObject> destroyedObject(destroyed->gameObject());
    // These arguments choose destruction directly, while ClosePanel further down follows the
    // DestroyOnClose field.
    RoutineHandle h = destroyed->PlayOut(false, true, nullptr);
    engine.StepFrames(5, kDt);
    ASSERT_TRUE(destroyedObject);
    EXPECT_TRUE(destroyedObject->activeSelf()) << "stays active until the end";
    SecondsUntilDone(h);
    // The object goes away in the frame after the routine has asked for it.
    engine.Step(kDt);
    EXPECT_FALSE(destroyedObject);

    AnimUIPanelOpenableBG* kept = Opened();
    kept->DestroyOnClose = false;
    Ref<GameObject> keptObject(kept->gameObject());
    kept->ClosePanel();
    engine.StepFrames(40, kDt);
    // The object must still exist before its active flag can be read; that it survived is half of
    // what is tested.
    ASSERT_TRUE(keptObject);
    EXPECT_FALSE(keptObject->activeSelf());
}

TEST_F(PanelAnimationsTest, OpenableWithoutScalingOrAlphaOnlyTogglesTheObjectAndPlaysTheExtra)
{
    RectTransform* piece = Rect("Piece", root);
    piece->gameObject()->SetActive(false);
    auto* anim = piece->gameObject()->AddComponent<AnimUiPanelOpenable>();
    anim->PanelRect = piece;
    anim->Scaling = false;
    // 0.7 is neither the closed nor the open scale, so an animation that touched the scale in
    // either direction would show.
    piece->SetLocalScale(Vector3(0.7f, 0.7f, 0.7f));
    bool extraRan = false;
    RoutineHandle in = anim->PlayIn(Mark(&extraRan));
    // Already active without a frame in between, so the object is visible from the call on.
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    SecondsUntilDone(in);
    EXPECT_TRUE(extraRan);
    EXPECT_FLOAT_EQ(piece->localScale().x, 0.7f);
    RoutineHandle out = anim->PlayOut();
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(piece->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(piece->localScale().x, 0.7f);
}

// Members are animated one after another with overlapping times, in list order when opening and in
// reverse when closing.
TEST_F(PanelAnimationsTest, ListMembersGrowAQuarterSecondApartAndShrinkLastFirst)
{
    RectTransform* list = Rect("List", root);
    auto* anim = list->gameObject()->AddComponent<AnimUIPanelListOpenableBG>();
    anim->myCanvasGroup = list->gameObject()->AddComponent<CanvasGroup>();
    for (int i = 0; i < 3; ++i) anim->PanelRectList.emplace_back(Rect("Member" + std::to_string(i), list));
    anim->OnEnable();
    RoutineHandle in = anim->PlayIn();
    // Past the 0.5 s fade and the frame before the list starts.
    std::vector<double> startedAt(3, -1);
    const double t0 = Time::timeAsDouble();
    engine.StepUntil(
        [&] {
            for (size_t i = 0; i < 3; ++i)
                if (startedAt[i] < 0 && anim->PanelRectList[i]->localScale().x > 0)
                    startedAt[i] = Time::timeAsDouble() - t0;
            return !in.IsRunning();
        },
        400, kDt);
    // Only differences between the starts are compared, so the fade and the frames before the list
    // do not matter. 0.25 s is exactly five frames.
    EXPECT_NEAR(startedAt[1] - startedAt[0], 0.25, 1e-6);
    EXPECT_NEAR(startedAt[2] - startedAt[0], 0.5, 1e-6);
    EXPECT_TRUE(anim->myCanvasGroup->interactable);

    RoutineHandle out = anim->PlayOut();
    engine.StepFrames(4, kDt);  // one frame, then the first member is 0.15 s in
    // Member 2 is already changing while member 0 has not been touched, which shows the reversed
    // order.
    EXPECT_NE(anim->PanelRectList[2]->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(anim->PanelRectList[0]->localScale().x, 1.0f);
}

TEST_F(PanelAnimationsTest, PausePanelOpensInRealTimeWhileGameTimeIsStoppedToHalfAlpha)
{
    RectTransform* panel = Rect("Pause", root);
    // Kept inactive while the fields are filled, because activating the panel is what starts its
    // opening.
    panel->gameObject()->SetActive(false);
    auto* pause = panel->gameObject()->AddComponent<UI_PausePanel>();
    pause->myCanvasGroup = panel->gameObject()->AddComponent<CanvasGroup>();
    pause->BG_Image = Box("Dim", panel, {}, {540, 960}, Color(0, 0, 0, 1));
    pause->PanelParent = Rect("Body", panel);
    // Game time is stopped before the panel appears, as in a real pause; an opening on game time
    // would never finish.
    TimeHold hold = Time::Hold();
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(pause->myCanvasGroup->interactable);
    // 20 frames are 1 s of real time, enough for the whole opening.
    engine.StepFrames(20, kDt);
    EXPECT_TRUE(pause->myCanvasGroup->interactable);
    // The dim image was built with alpha 1, so 0.5 must have been set by the animation.
    EXPECT_NEAR(pause->BG_Image->color.a, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(pause->PanelParent->localScale().x, 1.0f);
}

TEST_F(PanelAnimationsTest, StarterReplaysItsOpeningFromZeroOnEveryEnable)
{
    RectTransform* panel = Rect("Starter", root);
    panel->gameObject()->SetActive(false);
    auto* starter = panel->gameObject()->AddComponent<UI_PanelAnimStarterMain>();
    starter->BGImage = Box("Dim", panel, {}, {540, 960});
    starter->PanelParent = Rect("Body", panel);
    starter->CanvasGroup = panel->gameObject()->AddComponent<CanvasGroup>();
    // The second round starts from the state the first one left, alpha 0.5 and scale 1. It passes
    // only if enabling the panel resets both.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        panel->gameObject()->SetActive(true);
        // A single frame in, the fade is below its target and the body has not begun to grow.
        engine.Step(kDt);
        EXPECT_LT(starter->BGImage->color.a, 0.5f);
        EXPECT_FLOAT_EQ(starter->PanelParent->localScale().x, 0.0f);
        engine.StepFrames(30, kDt);
        EXPECT_NEAR(starter->BGImage->color.a, 0.5f, 1e-5);
        EXPECT_FLOAT_EQ(starter->PanelParent->localScale().x, 1.0f);
        EXPECT_TRUE(starter->CanvasGroup->interactable);
        panel->gameObject()->SetActive(false);
    }
}

} // namespace
