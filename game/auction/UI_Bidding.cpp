/*
 * Brings the bidding screen in and out one part after the other: seats before buttons on the way
 * in, buttons before seats on the way out. Both panel references are copied before the first wait,
 * so the second step does not read them from the screen after a suspension.
 */
#include "game/auction/UI_Bidding.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;

Routine UI_PersonPanel::AnimInPlay() { co_await NextFrame(); }

Routine UI_PersonPanel::AnimOutPlay() { co_await NextFrame(); }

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
