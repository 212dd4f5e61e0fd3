#pragma once
// Moves the overlay's hole over a target, a button or any rectangle, and opens
// it to a size; a following focus-click waits for the tap on it.

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialAbstact.h"

enum class ZoomOnSettings : int { ZoomOnButton = 0, ZoomOnRecttransform = 1 };

class UI_TutorialController;

class TutorialFocus : public TutorialAbstact {
public:
    bool ButtonNeedsToBeClickedToProgress = true;
    engine::Vector2 FocusSize;  // zero: the target's own size and a margin
    ZoomOnSettings zoomOnSettings = ZoomOnSettings::ZoomOnButton;
    engine::Ref<engine::Button> ButtonNeedsToBeClicked;
    bool UseStartZeroPosScale = false;
    float WaitAfterShowing = 0.5f;  // game seconds
    bool skipExecution = false;
    engine::Ref<engine::RectTransform> GoToRect;

    TutorialPlaylistType PlaylistType() const override { return TutorialPlaylistType::Focus; }
    engine::Routine Run() override;
    engine::Routine Finish() override;
    void FillCustomData(TutorialCustomDataWhatToFill DataType, const TutorialCustomDataValue& CustomData) override;

    // The hole closed over 0.25 s.
    engine::Routine CloseHole();
    // What the hole goes to; null when the step has no target (then it counts as skipped).
    engine::RectTransform* Target() const;
    // Skipped by its data, or left without a target by the game: the hole stays where it is
    // and a following focus-click does not wait for a tap nobody could give.
    bool Skipped() const;

    // The scene's current overlay; null before a fade-in.
    static UI_TutorialController* CurrentOverlay();
};
