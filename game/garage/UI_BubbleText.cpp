/*
 * Drives a speech bubble through one text routine at a time: FillText waits, sets the text, pops
 * the bubble, holds it and shrinks it. CustomTalk, CustomTalkRoutine, TellNextPhrase and
 * TestRoutine go through Restart, which stops the text in progress before it starts the new one.
 * The auctioneer's opening talk is a second routine with its own handle, and feeds its phrases
 * into that same path.
 */
#include "game/garage/UI_BubbleText.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/serial/PlatformRandom.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/ui/PhrasesSO.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector3;

engine::RectTransform* UI_BubbleText::Bubble() const
{
    if (BubbleTextParent) return BubbleTextParent.get();
    return dynamic_cast<engine::RectTransform*>(gameObject()->transform());
}

void UI_BubbleText::OnEnable()
{
    Initialize();
    if (engine::RectTransform* bubble = Bubble()) bubble->SetLocalScale(Vector3::zero());
}

void UI_BubbleText::Update()
{
    if (!ShowNext) return;
    // ShowNext is a one-shot trigger: left set, it would restart the bubble with another text on
    // the next frame.
    ShowNext = false;
    TestRoutine();
}

void UI_BubbleText::Initialize()
{
    AuctioneerInitialTalkRoutine.reset();
    TestTextCopy = TestText;
}

void UI_BubbleText::SetShown(const std::string& text)
{
    shown_ = text;
    if (BubbleText) BubbleText->SetText(text);
}

void UI_BubbleText::Restart(Routine routine)
{
    // Stopping comes before the active check, so an inactive bubble ends its old text even though
    // no new one starts.
    StopRoutine(myTextRoutine);
    if (!gameObject()->activeInHierarchy()) return;
    myTextRoutine = StartRoutine(std::move(routine));
}

// The text is taken by value because the coroutine runs on after the caller's string may be gone.
// With inTime 1 and HideTime 2, the bubble starts to shrink 3 seconds after the text is set and is
// emptied after 4.
Routine UI_BubbleText::FillText(std::string newText, float HideTime, float waitTime)
{
    if (waitTime != 0) co_await Seconds(waitTime);
    // Recorded after the wait, so a text that is replaced while still waiting is not counted.
    last_ = newText;
    ++count_;
    SetShown(newText);
    if (contentsFitter) contentsFitter->RebuildImmediate();

    engine::RectTransform* bubble = Bubble();
    std::shared_ptr<AnimateVector> pop = AnimateTransformExtensions::AnimateLocalScale(bubble, inTime, Vector3::one());
    pop->Ease(PopAnimCurve);
    pop->RunIfInTo(true);
    pop->ValueProcessing(Vector3::zero(), SpecialValueProcessingType::AlwaysHigher);
    co_await pop->Run();

    co_await Seconds(HideTime);

    std::shared_ptr<AnimateVector> shrink = AnimateTransformExtensions::AnimateLocalScale(Bubble(), inTime, Vector3::zero());
    co_await shrink->Run();
    SetShown("");
}

void UI_BubbleText::CustomTalk(std::string Speak, float HideTime, float waitTime)
{
    Restart(FillText(std::move(Speak), HideTime, waitTime));
}

Routine UI_BubbleText::CustomTalkRoutine(std::string Speak, float HideTime)
{
    Restart(FillText(std::move(Speak), HideTime, 0));
    // A copy of the handle keeps this wait on its own text even if a later one replaces
    // myTextRoutine.
    engine::RoutineHandle talk = myTextRoutine;
    co_await talk;
}

void UI_BubbleText::TellNextPhrase(std::shared_ptr<PhrasesSO> PhraseGroup, float HideTime)
{
    std::string phrase = PhraseGroup ? PhraseGroup->GiveMeNextPhrase() : std::string();
    Restart(FillText(std::move(phrase), HideTime, 0));
}

Routine UI_BubbleText::AuctioneerInitialTalk()
{
    std::shared_ptr<PhrasesSO> phrases = AuctioneerPreBiddingPhrases;
    if (phrases) phrases->Initialize();
    for (int i = 0; i < 5; ++i) {
        // Each phrase but the last is cut off by the next. With inTime 1, the first has popped and
        // held for a second when the second phrase takes over; the later ones are replaced about
        // when their pop ends.
        const float t = i == 0 ? 2.0f : 1.0f;
        TellNextPhrase(phrases, t);
        co_await Seconds(t);
        co_await NextFrame();
    }
}

engine::RoutineHandle UI_BubbleText::PlayAuctioneerInitialTalk()
{
    Initialize();
    if (!gameObject()->activeInHierarchy()) return {};
    AuctioneerInitialTalkRoutine = StartRoutine(AuctioneerInitialTalk());
    return AuctioneerInitialTalkRoutine;
}

void UI_BubbleText::ForceFinishAuctioneerInitialTalk()
{
    StopRoutine(AuctioneerInitialTalkRoutine);
    if (gameObject()->activeInHierarchy()) StartRoutine(FinishTalk());
}

Routine UI_BubbleText::FinishTalk()
{
    std::shared_ptr<AnimateVector> shrink = AnimateTransformExtensions::AnimateLocalScale(Bubble(), inTime, Vector3::zero());
    co_await shrink->Run();
}

std::string UI_BubbleText::GiveMeRandomPhrase()
{
    // Texts are drawn without repeats: a picked one leaves the copy, and an empty copy is
    // refilled. With three texts the fourth call starts a new round; with none at all the result
    // is an empty string.
    if (TestTextCopy.empty()) TestTextCopy = TestText;
    if (TestTextCopy.empty()) return {};
    const int pick = engine::PlatformRandom::Default().Range(0, static_cast<int>(TestTextCopy.size()));
    std::string text = TestTextCopy[static_cast<size_t>(pick)];
    TestTextCopy.erase(TestTextCopy.begin() + pick);
    return text;
}

void UI_BubbleText::TestRoutine() { Restart(FillText(GiveMeRandomPhrase(), hideTime, 0)); }
