/*
 * Chooses a target, moves the overlay's hole onto it, opens it and marks the step finished without
 * waiting for a tap. TutorialFocusClick later asks the same Skipped and reads the same button, so
 * the two steps agree on whether there is something to tap. Run-time targets have to be filled in
 * before Run.
 */
#include "game/tutorial/TutorialFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tutorial/TutorialStarterParent.h"
#include "game/tutorial/UI_TutorialController.h"

using engine::Ref;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;

UI_TutorialController* TutorialFocus::CurrentOverlay()
{
    TutorialStarterParent* parent = TutorialStarterParent::instance;
    return parent ? parent->TutorialController.get() : nullptr;
}

engine::RectTransform* TutorialFocus::Target() const
{
    // Each mode reads its own field: a button filled in while the mode is ZoomOnRecttransform has
    // no effect, nor has a rectangle in button mode.
    if (zoomOnSettings == ZoomOnSettings::ZoomOnRecttransform) return GoToRect.get();
    if (!ButtonNeedsToBeClicked) return nullptr;
    return dynamic_cast<engine::RectTransform*>(ButtonNeedsToBeClicked->transform());
}

bool TutorialFocus::Skipped() const { return skipExecution || !Target(); }

Routine TutorialFocus::Run()
{
    Ref<TutorialFocus> self(this);
    UI_TutorialController* overlay = CurrentOverlay();
    // A skip asked for by the data is silent; a target that is missing gets a warning.
    if (!skipExecution && !Target())
        engine::Log::Warning(engine::Log::Str("Tutorial focus ", gameObject()->name, ": nothing to focus on; skipped"));
    if (!Skipped() && overlay) {
        Ref<UI_TutorialController> hole(overlay);
        if (UseStartZeroPosScale) overlay->ResetHole(Vector2(0.01f, 0.01f));
        // Made tappable because the coming focus-click waits for this button; one left disabled
        // could not answer the tap.
        if (zoomOnSettings == ZoomOnSettings::ZoomOnButton) ButtonNeedsToBeClicked->SetInteractable(true);
        Ref<engine::RectTransform> target(Target());
        const Vector3 size(FocusSize.x, FocusSize.y, 0);
        engine::Routine move = overlay->MoveToTargetAndOpenHole(target, size);
        co_await move;
        // The step may have been destroyed during the move, in which case there is no extra wait
        // and the check below ends the routine.
        const float wait = self ? self->WaitAfterShowing : 0.0f;
        if (wait > 0) co_await engine::Seconds(wait);
    }
    if (!self) co_return;
    // On every path: the step is done and the hole's forwarder hidden until a focus-click wants it.
    self->FinishPartTutorial();
    // Looked up again, since the overlay pointer taken at the start may no longer be valid after
    // the waits.
    if (UI_TutorialController* now = CurrentOverlay(); now && now->MovingHole)
        now->MovingHole->gameObject()->SetActive(false);
}

Routine TutorialFocus::Finish() { co_await engine::NextFrame(); }

Routine TutorialFocus::CloseHole()
{
    UI_TutorialController* overlay = CurrentOverlay();
    if (!overlay) co_return;
    co_await overlay->OpenCloseHole(Vector3(0.01f, 0.01f, 0), 0.25f);
}

void TutorialFocus::FillCustomData(TutorialCustomDataWhatToFill DataType, const TutorialCustomDataValue& CustomData)
{
    // Data of the wrong type leaves the authored value in place, and kinds meant for other steps
    // are ignored.
    switch (DataType) {
    case TutorialCustomDataWhatToFill::FocusFillButton:
        if (const auto* button = DataAs<Ref<engine::Button>>(DataType, CustomData)) ButtonNeedsToBeClicked = *button;
        break;
    case TutorialCustomDataWhatToFill::FocusFillPositionRect:
        if (const auto* rect = DataAs<Ref<engine::RectTransform>>(DataType, CustomData)) GoToRect = *rect;
        break;
    case TutorialCustomDataWhatToFill::SkippExecution:
        if (const auto* skip = DataAs<bool>(DataType, CustomData)) skipExecution = *skip;
        break;
    default: break;
    }
}

