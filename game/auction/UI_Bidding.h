#pragma once
// The bidding screen: the four seats, the button bar and the auctioneer's
// bubble, brought in and out once per unit.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/auction/UI_BiddingPanel.h"
#include "game/auction/UI_BubbleText.h"
#include "game/auction/UI_Person.h"

class UI_PersonPanel : public engine::Component {
public:
    std::vector<engine::Ref<UI_Person>> uiPersonsList;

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
