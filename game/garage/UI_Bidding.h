#pragma once
// The bidding screen: the four seats, the button bar and the auctioneer's
// bubble, brought in and out once per unit.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/garage/UI_BiddingPanel.h"
#include "game/garage/UI_BubbleText.h"
#include "game/garage/UI_Person.h"

class UI_PersonPanel : public engine::Component {
public:
    std::vector<engine::Ref<UI_Person>> uiPersonsList;

    void InitializeForAnim(std::vector<engine::Ref<UI_Person>> persons) { uiPersonsList = std::move(persons); }
    engine::Routine AnimInPlay();
    engine::Routine AnimOutPlay();
};

class UI_Bidding : public engine::Component {
public:
    engine::Ref<UI_PersonPanel> personPanel;
    engine::Ref<UI_BiddingPanel> BiddingUI;
    engine::Ref<UI_BubbleText> AuctioneermyTextBubble;

    engine::Routine AnimIn();
    engine::Routine AnimOut();
};
