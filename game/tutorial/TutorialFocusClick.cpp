/*
 * Binds the player's tap to what a TutorialFocus framed, then clears up after both steps. Run
 * marks itself finished at once when there is nothing to wait for; otherwise it binds one listener
 * and returns, leaving RunTutorial to wait for the tap. Finish follows in both cases, ending the
 * connected bubble before the hole is closed.
 */
#include "game/tutorial/TutorialFocusClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tutorial/TutorialBubble.h"
#include "game/tutorial/TutorialFocus.h"
#include "game/tutorial/UI_TutorialController.h"

using engine::Ref;
using engine::Routine;

Routine TutorialFocusClick::Run()
{
    if (!ConnectedFocus) {
        // An authoring slip: nothing to wait for, so the lesson goes on rather than hold the game.
        engine::Log::Warning(engine::Log::Str("Not Connected Tutorial Focus ", gameObject()->name));
        FinishPartTutorial();
        co_return;
    }
    TutorialFocus* focus = ConnectedFocus.get();
    if (focus->Skipped()) {
        FinishPartTutorial();
        co_return;
    }
    if (!focus->ButtonNeedsToBeClickedToProgress) {
        engine::Log::Info(engine::Log::Str("Finishing Focus ", gameObject()->name));
        FinishPartTutorial();
        co_return;
    }
    UI_TutorialController* overlay = TutorialFocus::CurrentOverlay();
    if (!overlay) {
        engine::Log::Warning(engine::Log::Str("Tutorial focus-click ", gameObject()->name, ": no overlay; skipped"));
        FinishPartTutorial();
        co_return;
    }
    if (focus->zoomOnSettings == ZoomOnSettings::ZoomOnRecttransform) {
        // Anywhere on the overlay: the whole-screen button takes this step's listener alone.
        if (overlay->WholeScreneButton) {
            // Cleared before FinishOnTap; the other way round, this step's own listener would go
            // too and the tap would never finish it.
            overlay->WholeScreneButton->onClick.RemoveAllListeners();
            FinishOnTap(overlay->WholeScreneButton.get());
        }
        overlay->SetInteractable(true);
    } else {
        // Through the hole onto the button: the same tap does what the button does.
        if (overlay->MovingHole) overlay->MovingHole->gameObject()->SetActive(true);
        // The button is not null here: in button mode Skipped is true without one, and Run has
        // already returned in that case.
        FinishOnTap(focus->ButtonNeedsToBeClicked.get());
        overlay->ForwardHoleTapsTo(focus->ButtonNeedsToBeClicked->gameObject());
    }
    co_await engine::NextFrame();
}

Routine TutorialFocusClick::Finish()
{
    Ref<TutorialFocusClick> self(this);
    Ref<TutorialFocus> focus = ConnectedFocus;
    if (ConnectedTextBubble && focus && !focus->Skipped()) {
        // Copied before the call because the bubble's Finish reads its own flags. Until now its
        // FinishBubble was false if it was left talking.
        ConnectedTextBubble->FinishFace = FinishFace;
        ConnectedTextBubble->FinishBubble = FinishBubble;
        co_await ConnectedTextBubble->FinishFromFocusFinish();
    }
    if (!self || !focus) co_return;
    UI_TutorialController* overlay = TutorialFocus::CurrentOverlay();
    if (overlay) {
        // Undoes the SetInteractable(true) of Run's rectangle branch; the button branch never made
        // that call.
        if (focus->ButtonNeedsToBeClickedToProgress && focus->zoomOnSettings == ZoomOnSettings::ZoomOnRecttransform)
            overlay->SetInteractable(false);
        overlay->ForwardHoleTapsTo(nullptr);
    }
    // Either the hole shrinks to 0.01 over a quarter of a second, or it is reset to that size at
    // once.
    if (self->CloseHoleAnim) {
        co_await focus->CloseHole();
    } else if (overlay) {
        overlay->ResetHole(engine::Vector2(0.01f, 0.01f));
    }
}

