/*
 * Connects the bar's two buttons to whoever runs the bidding; a button that is not set is passed
 * over. Setting an action replaces the earlier one, so the bar can be wired again for another unit
 * without one click running two actions. The animation routines each last a single frame.
 */
#include "game/auction/UI_BiddingPanel.h"

#include <utility>

using engine::NextFrame;
using engine::Routine;

void UI_BiddingPanel::EnablePassButtonInteractbility(bool on)
{
    if (Pass) Pass->SetInteractable(on);
}

void UI_BiddingPanel::EnableBidButtonInteractbility(bool on)
{
    if (Bid) Bid->SetInteractable(on);
}

void UI_BiddingPanel::ButtonBidPressed(std::function<void()> action)
{
    if (!Bid) return;
    Bid->onClick.RemoveAllListeners();
    Bid->onClick.AddListener(std::move(action));
}

void UI_BiddingPanel::ButtonPassPressed(std::function<void()> action)
{
    if (!Pass) return;
    Pass->onClick.RemoveAllListeners();
    Pass->onClick.AddListener(std::move(action));
}

Routine UI_BiddingPanel::AnimInPlay() { co_await NextFrame(); }

Routine UI_BiddingPanel::AnimOutPlay() { co_await NextFrame(); }

Routine UI_BiddingPanel::ShowKickOutButton() { co_await NextFrame(); }
