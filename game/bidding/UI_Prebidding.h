#pragma once
// The short, skippable look at a unit before its auction: the auctioneer's
// opening talk, a hint to tap items, value checks on tapped items, and a
// skip button that cuts it short.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/UI_BubbleText.h"


class UI_Prebidding : public engine::Component {
public:
    engine::Ref<UI_BubbleText> AuctionnerSpeechBubble;
    engine::Ref<engine::RectTransform> SkipButtonParrent;
    engine::Template OnScreenText;  // carries ShowMeTheMoney
    engine::Ref<engine::GameObject> OnScreenTextPosition;
    engine::Ref<engine::Button> SkipButton;
    engine::RoutineHandle PlayCoroutine;

    engine::Routine SkippablePlayRoutine();
    void PressButton();

    // The hint made by the last talk; it removes itself, or the end does.
    engine::Ref<engine::GameObject> ShownHint() const { return hint_; }

private:
    engine::Ref<engine::GameObject> hint_;
    void Initialize();
    void AddButtonListener();
    void StopTalk();
    engine::Routine PlayRoutine();
    engine::Routine EndRoutine();
};
