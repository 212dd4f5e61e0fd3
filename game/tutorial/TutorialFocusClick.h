#pragma once
// Waits for the player's tap on what the connected focus framed: a button,
// reached through the hole (the same tap does what the button does), or, for a
// rectangle, anywhere on the overlay. Then it closes the hole and finishes the
// bubble that was left talking.

#include "game/tutorial/TutorialAbstact.h"

class TutorialBubble;
class TutorialFocus;

class TutorialFocusClick : public TutorialAbstact {
public:
    engine::Ref<TutorialFocus> ConnectedFocus;
    bool CloseHoleAnim = true;
    engine::Ref<TutorialBubble> ConnectedTextBubble;
    bool FinishFace = false;    // handed to the connected bubble
    bool FinishBubble = false;  // handed to the connected bubble

    TutorialPlaylistType PlaylistType() const override { return TutorialPlaylistType::FocusClick; }
    engine::Routine Run() override;
    engine::Routine Finish() override;
    void FillCustomData(TutorialCustomDataWhatToFill, const TutorialCustomDataValue&) override {}
};
