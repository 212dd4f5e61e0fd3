#pragma once
// The bidding screen's button bar as the auction uses it: Pass and Bid with
// their actions and interactable switches. The pop-in of the bar comes with
// the bidding screen.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class UI_BiddingPanel : public engine::Component {
public:
    engine::Ref<engine::Button> Pass;
    engine::Ref<engine::Button> Bid;

    void EnablePassButtonInteractbility(bool on);
    void EnableBidButtonInteractbility(bool on);
    // The run-time actions of the button are replaced by this one.
    void ButtonBidPressed(std::function<void()> action);
    void ButtonPassPressed(std::function<void()> action);

    engine::Routine AnimInPlay();
    engine::Routine AnimOutPlay();
    // The kick-out lesson's pop-in of the kick-out button.
    engine::Routine ShowKickOutButton();
};
