#pragma once
// The garage visit's tutorial as the game wires it: milestones are the
// tutorial service's (the saved visited list), a lesson the visit taught is
// recorded there, and its steps end at once while no scene authors them.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/auction/AuctionTutorial.h"

class HubAuctionTutorial : public AuctionTutorial {
public:
    // The opponents panel's start button, which the introduction's lesson
    // keeps for its own focus-and-click; with no step authored the lesson
    // hands it back to the player, or the first visit could never start.
    engine::Ref<engine::Button> OpponentsStartButton;

    bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const override;
    engine::Routine RunIfAvailable(AuctionTutorialStep step) override;
    void RecordGlobalTutorial(TutorialProgressGlobal milestone) override;
};
