#pragma once
// The garage visit's tutorial as the game wires it: milestones are the
// tutorial manager's (the saved visited list), a lesson the visit taught is
// recorded there, and each step is the manager's local tutorial of that name,
// which ends at once while no scene authors it.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/auction/AuctionTutorial.h"

class HubAuctionTutorial : public AuctionTutorial {
public:
    // The opponents panel's start button, which the introduction's lesson
    // keeps for its own focus-and-click; with no step authored the lesson
    // hands it back to the player, or the first visit could never start.
    engine::Ref<engine::Button> OpponentsStartButton;

    static TutorialProgressLocal LocalOf(AuctionTutorialStep step);

    bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const override;
    engine::Routine RunIfAvailable(AuctionTutorialStep step) override;
    void FillCustomData(AuctionTutorialStep step, TutorialCustomDataWhatToFill kind, TutorialCustomDataValue data,
                        int index) override;
    void RecordGlobalTutorial(TutorialProgressGlobal milestone) override;
};
