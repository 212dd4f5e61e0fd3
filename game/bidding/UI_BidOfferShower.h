#pragma once
// The bidding screen's readout of the auction: the offer standing now and, on
// the Bid button, what the player's next bid would cost. While he cannot pay
// that, the Bid button looks switched off (a press still answers with the
// not-enough sound). Hidden while no unit is up for bidding.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

class BiddingManager;

class UI_BidOfferShower : public engine::Component {
public:
    engine::Ref<BiddingManager> biddingManager;
    engine::Ref<engine::GameObject> OfferPanel;  // shown while the bidding is open
    engine::Ref<engine::Text> OfferText;
    engine::Ref<engine::Text> BidPriceText;      // on the Bid button
    engine::Ref<engine::UiImage> BidPlate;       // the Bid button's face
    engine::Ref<engine::Text> BidCaption;
    engine::Color CanPayColor{0.20f, 0.62f, 0.30f, 1};
    engine::Color CannotPayColor{0.42f, 0.43f, 0.45f, 1};
    engine::Color CannotPayTextColor{0.72f, 0.72f, 0.72f, 1};

    void LateUpdate() override;

    bool PlayerCanPay() const { return canPay_; }
    int ShownOffer() const { return shownOffer_; }
    int ShownNextBid() const { return shownNext_; }

private:
    void Show(bool open, int offer, int next, bool canPay);
    bool shown_ = true;
    bool canPay_ = true;
    int shownOffer_ = -1;
    int shownNext_ = -1;
};
