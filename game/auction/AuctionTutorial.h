#pragma once
// What the garage visit asks of the tutorial: whether a global milestone can
// still run, and the steps it waits on. Without a tutorial nothing runs.
// A milestone is recorded only when its visit is over, so the visit asks
// "can it run" once where it waits on a step: waiting "while it can run"
// would never end.

#include "engine/core/Routine.h"
#include "game/core/records/TutorialProgressData.h"
#include "game/core/services/TutorialService.h"

enum class AuctionTutorialStep : int {
    BiddingIntroduction,
    ApprisalIntroduction,
    XrayIntroduction,
    KickOutIntroduction,
    KickOutIntroductionPart2,
    BiddingDontLooseThisOne,
    WinningFirstBid,
    OpponentsIntroduction,
    ApprisalIntroductionPart2,
    ApprisalIntroductionPart3,
    KickOutIntroductionPart3,
    KickOutIntroductionPart4,
    XrayIntroductionPart2,
    XrayIntroductionPart3,
};

class AuctionTutorial {
public:
    virtual ~AuctionTutorial() = default;
    virtual bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const = 0;
    virtual engine::Routine RunIfAvailable(AuctionTutorialStep step) = 0;
    // Run-time data for the step's authored parts (the button to focus, a text argument),
    // handed over before the step runs.
    virtual void FillCustomData(AuctionTutorialStep /*step*/, TutorialCustomDataWhatToFill /*kind*/,
                                TutorialCustomDataValue /*data*/, int /*index*/)
    {
    }
    // The visit taught this milestone: it is recorded and its slot saved.
    virtual void RecordGlobalTutorial(TutorialProgressGlobal /*milestone*/) {}

    // Set by the player's first bid on unit 1 of the power-up lesson.
    bool Level2KickoutIAlreadyBidded = false;
};
