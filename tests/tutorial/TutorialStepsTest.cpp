// The fade, focus, focus-click and bubble steps as a scene authors them, on the
// hub's own overlay, bubble and face templates, driven by taps on the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/PernamentScene.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/tutorial/TutorialBubble.h"
#include "game/tutorial/TutorialFade.h"
#include "game/tutorial/TutorialFillCustomData.h"
#include "game/tutorial/TutorialFocus.h"
#include "game/tutorial/TutorialFocusClick.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStarter.h"
#include "game/tutorial/TutorialStarterParent.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;
using Local = TutorialProgressLocal;
using Kind = TutorialCustomDataWhatToFill;
using Text = LocalizatianTutorialEnums;

// Each test builds a lesson by adding steps under `starter`, then calls Run and steps the world
// while it plays. SetUp leaves an empty starter behind, so a test that adds no step would play
// nothing.
class TutorialStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub = world.StartWithHub();
        world.Step();
        // The static instance is read only after a frame has run. An ASSERT that fails in here
        // also keeps the test body from running, so the tests may use these pointers unchecked.
        parent = TutorialStarterParent::instance;
        ASSERT_NE(parent, nullptr) << "every scene carries its tutorial parent";
        // Content is a sibling of the tutorial parent, looked up by name. The cast is not checked;
        // the ASSERT below catches a missing object, not one of another type.
        content = static_cast<RectTransform*>(parent->transform()->parent()->Find("Content"));
        ASSERT_NE(content, nullptr);
        NewLesson();
    }
    // A fresh starter under the scene's "Tutorials"; the one before goes away with its steps.
    void NewLesson()
    {
        // On the call from SetUp there is no starter yet, hence the check. The overlay goes as
        // well, so that neither its alpha nor its hole carries over into the next lesson; a
        // fade-out to zero may have removed it already.
        if (starter) GameObject::Destroy(starter->gameObject());
        if (Overlay()) GameObject::Destroy(Overlay()->gameObject());
        // Destroyed objects go away during a frame, so one must pass before the new starter takes
        // the old one's place.
        world.Step();
        starter = Make<TutorialStarter>("Lesson", parent->transform()->Find("Tutorials"));
        // Default ids for a lesson. A test may put another id in thisTutorial, but must do so
        // before the next frame, when the starter registers.
        starter->thisTutorial = Local::BiddingIntroduction;
        starter->partOfGlobalTutorial = TutorialProgressGlobal::BiddingIntroduction;
    }

    // The object gets a RectTransform rather than a plain transform, since steps and targets are
    // laid out as UI. The returned pointer is only borrowed: it is good until the object or its
    // parent is destroyed.
    template <typename T>
    T* Make(const std::string& name, engine::Transform* under)
    {
        return GameObject::CreateWith<RectTransform>(name, under)->AddComponent<T>();
    }
    // Steps become children of the starter in the order of the calls, and the tests count on the
    // lesson playing them in that order.
    template <typename T>
    T* Step(const std::string& name) { return Make<T>(name, starter->transform()); }

    // A button of the game, with a picture, where the lesson points.
    engine::Button* GameButton(Vector2 at, int* presses)
    {
        // Placed under the scene's content, not under the starter, so NewLesson does not remove
        // it.
        GameObject* go = GameObject::CreateWith<RectTransform>("GameButton", content);
        auto* rect = static_cast<RectTransform*>(go->transform());
        rect->SetSizeDelta({300, 140});
        rect->SetAnchoredPosition(at);
        go->AddComponent<engine::UiImage>();
        auto* button = go->AddComponent<engine::Button>();
        // The listener is persistent, which makes it part of the baseline that
        // persistentListenerCount gives. It writes through `presses`, so that counter must outlive
        // the button.
        button->onClick.AddPersistentListener([presses] { ++*presses; });
        return button;
    }

    // Add and set up all steps before this call, because the frame it runs first is when the
    // playlist is built. The hub drives the routine; the returned handle stops reading as running
    // once the lesson has ended.
    engine::RoutineHandle Run()
    {
        world.Step();  // the starter registers and builds its playlist
        return hub->StartRoutine(hub->tutorialManager->RunIfAvailable(starter->thisTutorial));
    }
    // Null until a fade-in has made the overlay, and null again once it is destroyed, so it is
    // asked for anew instead of being kept.
    UI_TutorialController* Overlay() const { return parent->TutorialController.get(); }
    static engine::EventSystem& Events() { return engine::EventSystem::Get(); }

    test_support::GameWorld world;
    PernamentScene* hub = nullptr;
    TutorialStarterParent* parent = nullptr;
    RectTransform* content = nullptr;
    TutorialStarter* starter = nullptr;
};

TEST_F(TutorialStepsTest, AFadeOutRemovesTheOverlayOnlyAtAnAlphaOfExactlyZero)
{
    struct Case {
        float fadeOutAlpha;
        bool removed;
    };
    // The two values sit on either side of the rule: 0 removes the overlay, while 0.001, invisible
    // to the eye, must still keep it. A comparison with a tolerance would fail the second case.
    for (const Case c : {Case{0.0f, true}, Case{0.001f, false}}) {
        SCOPED_TRACE(c.fadeOutAlpha);
        // FadeState is left at its default here, which is the fade-in; only the second step has to
        // be told its direction.
        Step<TutorialFade>("FadeIn");
        auto* out = Step<TutorialFade>("FadeOut");
        out->FadeState = TutorialFadeState::FadeOut;
        out->fadeOutAlpha = c.fadeOutAlpha;
        engine::RoutineHandle lesson = Run();
        world.Step(2);
        ASSERT_NE(Overlay(), nullptr) << "a fade-in makes the overlay";
        EXPECT_FALSE(Overlay()->canvasGroup->interactable) << "not interactive while it fades in";
        // Taken while the overlay is alive. The Ref turns null when the object is destroyed, where
        // a raw pointer would dangle in the checks below.
        Ref<UI_TutorialController> overlay(Overlay());
        ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 3));
        // One more frame lets a destruction asked for at the end of the lesson take effect.
        world.Step();
        // `!overlay` is true when the overlay is gone. For 0.0 that matches removed = true and the
        // block below is passed over; for 0.001 the overlay lives and its alpha is compared with
        // 0.001.
        EXPECT_EQ(!overlay, c.removed);
        if (overlay) {
            EXPECT_NEAR(overlay->canvasGroup->alpha, c.fadeOutAlpha, 1e-5f);
            EXPECT_TRUE(overlay->canvasGroup->interactable) << "interactive again after a fade-out";
        }
        // The second case needs its own starter, as the steps of the first one would otherwise
        // still be in the playlist.
        NewLesson();
    }
}

// Plays fade, focus and click on a real button and follows it through three stages: waiting, a tap
// beside the hole, and a tap through it.
TEST_F(TutorialStepsTest, AFocusClickOnAButtonTakesOnlyTheTapThroughTheHoleAndLeavesNoListener)
{
    int presses = 0;
    engine::Button* button = GameButton({0, -500}, &presses);
    button->SetInteractable(false);  // the focus hands it to the player
    Step<TutorialFade>("FadeIn");
    auto* focus = Step<TutorialFocus>("Focus");
    focus->ButtonNeedsToBeClicked = button;
    auto* click = Step<TutorialFocusClick>("FocusClick");
    click->ConnectedFocus = focus;
    engine::RoutineHandle lesson = Run();
    ASSERT_TRUE(world.RunUntil([&] { return Events().CanTap(button->gameObject()); }, 3)) << "reachable through the hole";
    // Half a second with no input shows that the click step does not run out by itself.
    world.Run(0.5);
    ASSERT_TRUE(lesson.IsRunning()) << "waiting for the tap";

    // Both centres come from CentreOf, so they are in the same space and can be compared directly,
    // although hole and button have different parents.
    const Vector2 hole = Vector2(UI_TutorialController::CentreOf(Overlay()->MovingHole.get()).x,
                                 UI_TutorialController::CentreOf(Overlay()->MovingHole.get()).y);
    const engine::Vector3 target = UI_TutorialController::CentreOf(button->rectTransform());
    EXPECT_NEAR(hole.x, target.x, 0.5f);
    EXPECT_NEAR(hole.y, target.y, 0.5f);
    // The button is 300 wide, so a hole of exactly that width would already fail.
    EXPECT_GT(Overlay()->MovingHole->sizeDelta().x, 300) << "the hole frames the whole button";

    // A tap on the dim area does nothing: neither the game nor the lesson moves.
    Events().TapScreen(20, 20);
    // Two frames give a wrong reaction time to show before the counters are read.
    world.Step(2);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(lesson.IsRunning());

    Events().TapObject(button->gameObject());
    EXPECT_EQ(presses, 1) << "the tap through the hole does what the button does";
    ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 2));
    // listenerCount includes the persistent listeners. GameButton's own listener is persistent, so
    // equal counts mean that no listener added at run time is left.
    EXPECT_EQ(button->onClick.listenerCount(), button->onClick.persistentListenerCount())
        << "the step's listener is gone from the game's button";
    // A width under one unit counts as closed, here and in the tests below, so no exact zero is
    // demanded.
    EXPECT_LT(Overlay()->MovingHole->sizeDelta().x, 1) << "the hole closed";
    EXPECT_FALSE(Events().CanTap(button->gameObject())) << "covered again by the overlay";
}

// With a rectangle as target there is no button to press, so the whole screen takes the tap.
TEST_F(TutorialStepsTest, AFocusClickOnARectangleFinishesOnATapAnywhereAndDropsTheOverlaysOldListeners)
{
    RectTransform* area = Make<engine::UiImage>("Area", content)->rectTransform();
    area->SetSizeDelta({400, 400});
    Step<TutorialFade>("FadeIn");
    auto* focus = Step<TutorialFocus>("Focus");
    focus->zoomOnSettings = ZoomOnSettings::ZoomOnRecttransform;
    focus->GoToRect = area;
    // Larger than the 400 of the area on purpose: the width of 500 checked below can then only
    // come from FocusSize, not from the target's own size.
    focus->FocusSize = {500, 500};
    focus->WaitAfterShowing = 0;
    auto* click = Step<TutorialFocusClick>("FocusClick");
    click->ConnectedFocus = focus;
    click->CloseHoleAnim = false;
    engine::RoutineHandle lesson = Run();
    // The fade-in makes the overlay, so a few frames must pass before its button can be given a
    // listener.
    world.Step(3);
    int stale = 0;
    // Added before the click step starts to wait for its tap. It stands for a listener that an
    // earlier user of the overlay left behind, and must be dropped before the tap arrives.
    Overlay()->WholeScreneButton->onClick.AddListener([&stale] { ++stale; });
    ASSERT_TRUE(world.RunUntil([&] { return Overlay()->canvasGroup->interactable; }, 3)) << "the overlay takes the tap";
    ASSERT_TRUE(lesson.IsRunning());
    // The hole is at its full size by the time the overlay accepts input.
    EXPECT_FLOAT_EQ(Overlay()->MovingHole->sizeDelta().x, 500);

    // The same point that did nothing in the button test ends the lesson here.
    Events().TapScreen(20, 20);
    ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 2));
    EXPECT_EQ(stale, 0) << "listeners the whole-screen button had before are gone";
    // The click step's own listener must be gone too, not just the stale one.
    EXPECT_EQ(Overlay()->WholeScreneButton->onClick.listenerCount(), 0u);
    EXPECT_FALSE(Overlay()->canvasGroup->interactable);
    EXPECT_LT(Overlay()->MovingHole->sizeDelta().x, 1) << "closed at once without the animation";
}

// A focus that never opens its hole would leave the player with nothing to tap, so the click step
// that depends on it has to end without input.
TEST_F(TutorialStepsTest, ASkippedFocusOrOneWithoutTargetLetsItsFocusClickFinishAtOnceKeepingTheBubble)
{
    struct Case {
        const char* name;
        bool skip;  // else: the game handed no button
    };
    // The first case has a button but is told to skip; the second is not told to skip but has no
    // button. Each gives the focus just one reason not to run.
    for (const Case c : {Case{"skipped by its data", true}, Case{"no button handed over", false}}) {
        SCOPED_TRACE(c.name);
        int presses = 0;
        engine::Button* button = GameButton({0, 300}, &presses);
        Step<TutorialFade>("FadeIn");
        auto* bubble = Step<TutorialBubble>("Bubble");
        bubble->LocalizationSettings = std::make_shared<LocalizatianTutorial>(Text::BiddingIntroduction_BiddingIntroduction);
        auto* focus = Step<TutorialFocus>("Focus");
        if (c.skip) focus->ButtonNeedsToBeClicked = button;
        auto* fill = starter->gameObject()->AddComponent<TutorialFillCustomData>();
        // The entry links the focus to the SkippExecution kind in both cases, but only the first
        // case sends a value for it, so an entry without data must not get in the way.
        fill->CustomDataFill.push_back({Ref<TutorialAbstact>(focus), Kind::SkippExecution});
        auto* click = Step<TutorialFocusClick>("FocusClick");
        click->ConnectedFocus = focus;
        click->ConnectedTextBubble = bubble;
        // Both flags would have the click step take the bubble and face off after a tap. They are
        // set so that the Talking check below proves the early finish leaves the bubble alone.
        click->FinishBubble = true;
        click->FinishFace = true;
        // The starter has to be registered before the manager can pass data to it by tutorial id.
        world.Step();
        if (c.skip) hub->tutorialManager->FillCustomData(starter->thisTutorial, Kind::SkippExecution, true, -1);
        engine::RoutineHandle lesson = Run();
        ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 5)) << "nothing waits for a tap";
        EXPECT_LT(Overlay()->MovingHole->sizeDelta().x, 1) << "the hole never opened and is closed";
        EXPECT_TRUE(parent->BubbleController->Talking()) << "the bubble left talking stays";
        EXPECT_EQ(presses, 0);
        // The button lives outside the starter and its listener points at this round's `presses`,
        // so it has to go before the next round.
        GameObject::Destroy(button->gameObject());
        NewLesson();
    }
}

// ConnectedFocus is never set, which must end in a log line and a finished lesson rather than in a
// wait without end.
TEST_F(TutorialStepsTest, AFocusClickWithoutAFocusFinishesItselfWithItsLogLine)
{
    Step<TutorialFade>("FadeIn");
    Step<TutorialFocusClick>("Lonely");
    // The capture has to exist before the lesson runs, or the line would be missed.
    engine::LogCapture log;
    engine::RoutineHandle lesson = Run();
    ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 3)) << "the lesson does not hold the game";
    EXPECT_TRUE(log.Contains("Not Connected Tutorial Focus"));
}

} // namespace

namespace {

// The bubble's texts come from the game's text tables, swapped for the case's own.
class TutorialBubbleTest : public TutorialStepsTest {
protected:
    // With waitForTap the step holds the lesson until a tap and then removes bubble and face.
    // Without it the lesson ends by itself, and the bubble's final look can be read afterwards.
    TutorialBubble* Bubble(Text key, bool waitForTap)
    {
        auto* bubble = Step<TutorialBubble>("Bubble");
        bubble->LocalizationSettings = std::make_shared<LocalizatianTutorial>(key);
        bubble->FinishBubble = waitForTap;
        bubble->FinishFace = waitForTap;
        return bubble;
    }
    static void SetText(Text key, const std::string& text)
    {
        // Tutorial texts are stored under 5000 plus the value of their key. Set the text before
        // the bubble composes it.
        LocalizationManager::Instance->m_Database[5000 + static_cast<int>(key)] = text;
    }
    // The label on screen belongs to the scene's bubble controller, not to the step, so it
    // outlives the lesson that filled it.
    engine::Text* Shown() const { return parent->BubbleController->BubbleMaxWidth->BubbleText.get(); }
};

TEST_F(TutorialBubbleTest, TheBubbleTakesTheBossNameForItsPlaceholderAndRefillsInANewLanguage)
{
    Step<TutorialFade>("FadeIn");
    TutorialBubble* bubble = Bubble(Text::City01BossIntroduction_BackInCityFromSecondLevel, true);
    auto* fill = starter->gameObject()->AddComponent<TutorialFillCustomData>();
    fill->CustomDataFill.push_back({Ref<TutorialAbstact>(bubble), Kind::TextBubbleStringData});
    // Replaces NewLesson's id before the frame below registers the starter; FillCustomData must
    // then use this same id to reach it.
    starter->thisTutorial = Local::BackInCityFromSecondLevel;
    world.Step();
    hub->tutorialManager->FillCustomData(Local::BackInCityFromSecondLevel, Kind::TextBubbleStringData,
                                         std::string("Big Tony"), 0);
    engine::RoutineHandle lesson = Run();
    // The overlay becoming interactable is the sign that the bubble is ready for its tap.
    ASSERT_TRUE(world.RunUntil([&] { return TutorialFocus::CurrentOverlay()->canvasGroup->interactable; }, 3));
    ASSERT_TRUE(lesson.IsRunning()) << "the bubble waits for a tap";
    // A copy, since the label's text is about to change.
    const std::string english = Shown()->text();
    EXPECT_NE(english.find("Big Tony"), std::string::npos) << english;
    // Finding the name is not enough: the placeholder must have been replaced, not left standing
    // beside it.
    EXPECT_EQ(english.find("{0}"), std::string::npos) << english;
    EXPECT_TRUE(parent->BubbleController->Talking());

    // The language changes while the bubble is still up. Nothing here asks the bubble to refresh,
    // so it has to react to the load itself and put the name in again.
    LocalizationManager::Instance->Load(engine::SystemLanguage::Czech, true);
    const std::string czech = Shown()->text();
    EXPECT_NE(czech, english) << "refilled in the new language";
    EXPECT_NE(czech.find("Big Tony"), std::string::npos) << "the argument kept: " << czech;

    Events().TapScreen(20, 20);
    ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 3));
    EXPECT_FALSE(parent->BubbleController->Talking()) << "a finished bubble is taken off";
    // The face is hidden by scaling it down to nearly nothing, so the scale is what tells.
    EXPECT_LT(parent->TutorialFace->FaceRectTransform->localScale().x, 0.01f) << "and its face";
}

TEST_F(TutorialBubbleTest, TextsWithAStrayBraceShowAsWrittenAndAMissingFaceIsTheGuides)
{
    struct Case {
        const char* text;
        Kind kind;
        TutorialCustomDataValue data;
        const char* shown;
    };
    // Only a complete {0} is replaced. The stray brace in the second text is copied as it is while
    // the {0} after it still becomes Tony, and "{0" without its end stays untouched. Data of a
    // kind that is no bubble text fills the place with an empty string, so "[{0}]" gives "[]".
    const Case cases[] = {
        {"Sold for {0}!", Kind::TextBubbleStringData, std::string("120"), "Sold for 120!"},
        {"A stray { brace and {0}", Kind::TextBubbleStringData, std::string("Tony"), "A stray { brace and Tony"},
        {"Unclosed {0", Kind::TextBubbleStringData, std::string("Tony"), "Unclosed {0"},
        {"Nothing to fill", Kind::TextBubbleStringData, std::string("Tony"), "Nothing to fill"},
        {"Other kinds: [{0}]", Kind::FocusFillButton, TutorialCustomDataValue(), "Other kinds: []"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetText(Text::PowerUpsIntroduction_ApprisalIntroductionPart3, c.text);
        TutorialBubble* bubble = Bubble(Text::PowerUpsIntroduction_ApprisalIntroductionPart3, false);
        bubble->FillCustomData(c.kind, c.data);
        // Composed is read straight from the step; no lesson has to run for these cases.
        EXPECT_EQ(bubble->Composed(), c.shown);
        NewLesson();
    }

    Step<TutorialFade>("FadeIn");
    TutorialBubble* boss = Bubble(Text::PowerUpsIntroduction_ApprisalIntroduction, false);
    // A number beyond the known faces finds no picture, which forces the fallback.
    boss->tutorialFace = static_cast<TutorialFaces>(40);  // past the faces the cities give
    engine::LogCapture log;
    engine::RoutineHandle lesson = Run();
    ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 3));
    EXPECT_TRUE(log.Contains("the guide talks instead"));
    // Face 0 is the guide's. Loading it here gives the sprite that both pictures are compared
    // with.
    const auto guide = engine::SpriteCache::Load(hub->tutorialManager->TutorialFace(0));
    ASSERT_NE(guide, nullptr) << "the guide's picture ships with the game";
    // The face is shown in two places, by the tutorial face and within the bubble, and the
    // fallback must reach both.
    EXPECT_EQ(parent->TutorialFace->faceImage->sprite, guide);
    EXPECT_EQ(parent->BubbleController->uiFace->faceImage->sprite, guide);
}

TEST_F(TutorialBubbleTest, ALongTextIsCappedAtTheWidestBubbleLessTheFaceAndAShortOneAfterKeepsTheCap)
{
    SetText(Text::PowerUpsIntroduction_XrayIntroduction, "Short");
    SetText(Text::PowerUpsIntroduction_XrayIntroduction_1,
            "A rather long sentence that cannot possibly fit on one line of the bubble, so it wraps over a few");
    SetText(Text::PowerUpsIntroduction_XrayIntroductionPart3, "Short again");
    Step<TutorialFade>("FadeIn");
    Bubble(Text::PowerUpsIntroduction_XrayIntroduction, false);
    engine::RoutineHandle lesson = Run();
    ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 3));
    UI_TutorialTextBubbleController* bubble = parent->BubbleController.get();
    const float shortWidth = Shown()->rectTransform()->sizeDelta().x;
    // The width left for text once the face part and the padding on both sides are taken off. With
    // a maximum of 900, a middle of 200 and a padding of 20, for example, it would be 900 - 200 -
    // 40 = 660.
    const float cap = bubble->maxBubbleWidth - bubble->middle - 2 * bubble->padding;
    EXPECT_LT(shortWidth, cap) << "a short text keeps its own width";

    // The order matters: the long text drives the label to the cap, and only then can the short
    // one show that the width does not shrink again.
    for (Text next : {Text::PowerUpsIntroduction_XrayIntroduction_1, Text::PowerUpsIntroduction_XrayIntroductionPart3}) {
        // A new lesson replaces the overlay and the steps but not the bubble controller, which is
        // why the cap can carry over and `bubble` remains usable.
        NewLesson();
        Step<TutorialFade>("FadeIn");
        Bubble(next, false);
        lesson = Run();
        ASSERT_TRUE(world.RunUntil([&] { return !lesson.IsRunning(); }, 3));
        EXPECT_FLOAT_EQ(Shown()->rectTransform()->sizeDelta().x, cap) << "capped, and the cap stays";
    }
    const RectTransform* body = bubble->BubbleTextParent.get();
    // The extra unit allows for rounding in the layout.
    EXPECT_LE(body->sizeDelta().x + bubble->middle, bubble->maxBubbleWidth + 1) << "face and body fit the widest bubble";
}

} // namespace
