/*
 * Brings the bidding screen's seats and button bar on and off by scaling them, as routines the
 * caller awaits. Each seat-panel routine builds one list of scale animations from the seats it was
 * given, and UI_Bidding runs that panel and the button panel one after the other, in reverse order
 * on the way out.
 */
#include "game/garage/UI_Bidding.h"

#include "game/animation/AnimateList.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/garage/BiddingShared.h"
#include "game/core/audio/SoundManager.h"

using engine::Ref;
using engine::Routine;
using engine::Vector3;

namespace {

// Makes one scale per set seat, in seat order; an empty reference is left out of the list, not
// held as a gap. The sound hangs on each animation's own start, so it is not played while the list
// is being built.
std::vector<std::shared_ptr<Animate>> SeatScales(const std::vector<Ref<UI_Person>>& seats, Vector3 to, Ease ease,
                                                 bool sound)
{
    std::vector<std::shared_ptr<Animate>> list;
    for (const Ref<UI_Person>& seat : seats) {
        if (!seat) continue;
        std::shared_ptr<AnimateVector> scale = AnimateTransformExtensions::AnimateLocalScale(seat->Seat(), 0.5f, to);
        scale->Ease(ease, With::Back);
        if (sound) scale->AddStartAction([] { SoundManager::Play(SoundFxTypes::BubbleSound, 0); });
        list.push_back(scale);
    }
    return list;
}

} // namespace

Routine UI_PersonPanel::AnimInPlay()
{
    auto list = std::make_shared<AnimateList>(this, ListPlaybackType::RunAtOnce,
                                              SeatScales(uiPersonsList, Vector3::one(), Ease::Out, false));
    list->WaitInBetween(0.1f);
    co_await list->Run();
}

Routine UI_PersonPanel::AnimOutPlay()
{
    auto list = std::make_shared<AnimateList>(this, ListPlaybackType::RunAtOnce,
                                              SeatScales(uiPersonsList, Vector3::zero(), Ease::In, true));
    list->WaitInBetween(0.1f);
    co_await list->Run();
}

Routine UI_Bidding::AnimIn()
{
    Ref<UI_PersonPanel> seats = personPanel;
    Ref<UI_BiddingPanel> buttons = BiddingUI;
    if (seats) co_await seats->AnimInPlay();
    if (buttons) co_await buttons->AnimInPlay();
}

Routine UI_Bidding::AnimOut()
{
    Ref<UI_BiddingPanel> buttons = BiddingUI;
    Ref<UI_PersonPanel> seats = personPanel;
    if (buttons) co_await buttons->AnimOutPlay();
    if (seats) co_await seats->AnimOutPlay();
}
