/*
 * Passes the garage visit's tutorial calls on to the tutorial manager of the persistent hub,
 * translating each auction step to a local tutorial on the way. The manager is looked up anew for
 * each call that needs it, and without one filling data and recording do nothing. RunIfAvailable
 * still has work left then, because the start button must be handed back.
 */
#include "game/scenes/HubAuctionTutorial.h"

#include "game/core/PernamentScene.h"
#include "game/tutorial/TutorialManager.h"

namespace {
TutorialManager* Manager()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->tutorialManager.get() : nullptr;
}
} // namespace

TutorialProgressLocal HubAuctionTutorial::LocalOf(AuctionTutorialStep step)
{
    using S = AuctionTutorialStep;
    using L = TutorialProgressLocal;
    // The steps are matched by name because nothing here ties the two enums' numbers together.
    // With no default case, a compiler can warn when a new step lacks its line.
    switch (step) {
    case S::BiddingIntroduction: return L::BiddingIntroduction;
    case S::ApprisalIntroduction: return L::ApprisalIntroduction;
    case S::XrayIntroduction: return L::XrayIntroduction;
    case S::KickOutIntroduction: return L::KickOutIntroduction;
    case S::KickOutIntroductionPart2: return L::KickOutIntroductionPart2;
    case S::BiddingDontLooseThisOne: return L::BiddingDontLooseThisOne;
    case S::WinningFirstBid: return L::WinningFirstBid;
    case S::OpponentsIntroduction: return L::OpponentsIntroduction;
    case S::ApprisalIntroductionPart2: return L::ApprisalIntroductionPart2;
    case S::ApprisalIntroductionPart3: return L::ApprisalIntroductionPart3;
    case S::KickOutIntroductionPart3: return L::KickOutIntroductionPart3;
    case S::KickOutIntroductionPart4: return L::KickOutIntroductionPart4;
    case S::XrayIntroductionPart2: return L::XrayIntroductionPart2;
    case S::XrayIntroductionPart3: return L::XrayIntroductionPart3;
    }
    // Reached only by a value outside the listed steps.
    return L::OpponentsIntroduction;
}

bool HubAuctionTutorial::CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const
{
    return TutorialManager::CanRunGlobal(milestone);
}

engine::Routine HubAuctionTutorial::RunIfAvailable(AuctionTutorialStep step)
{
    // Copied before the wait, so the hand-back afterwards does not depend on this object's field,
    // which may have changed in the meantime.
    engine::Ref<engine::Button> start = OpponentsStartButton;
    TutorialManager* manager = Manager();
    if (manager && manager->Available(LocalOf(step))) co_await manager->RunIfAvailable(LocalOf(step));
    // The introduction's focus-and-click hands the start button to the player; without an
    // authored lesson it is handed back here, or the first visit could never start.
    if (step == AuctionTutorialStep::OpponentsIntroduction && start) start->SetInteractable(true);
}

void HubAuctionTutorial::FillCustomData(AuctionTutorialStep step, TutorialCustomDataWhatToFill kind,
                                        TutorialCustomDataValue data, int index)
{
    if (TutorialManager* manager = Manager()) manager->FillCustomData(LocalOf(step), kind, std::move(data), index);
}

void HubAuctionTutorial::RecordGlobalTutorial(TutorialProgressGlobal milestone)
{
    if (TutorialManager* manager = Manager()) manager->RecordGlobalTutorial(milestone);
}
