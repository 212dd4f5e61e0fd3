/*
 * Reads the auction in every LateUpdate and works out the standing offer, the price of the next
 * bid and whether the player can pay it. Show compares these with what it last displayed and
 * touches the widgets only where something differs.
 */
#include "game/bidding/UI_BidOfferShower.h"

#include <string>

#include "game/auction/BiddingManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/PlayerSavedData.h"

namespace {
std::string Dollars(int amount)
{
    std::string text(1, '$');  // appended: GCC 12 raises a false -Wrestrict on "$" + string
    text += std::to_string(amount);
    return text;
}
} // namespace

void UI_BidOfferShower::LateUpdate()
{
    BiddingManager* auction = biddingManager.get();
    const bool open = auction && auction->BiddingOpen();
    const int offer = open ? auction->currentOffer : 0;
    const int next = open ? BiddingManager::CalculateNewOffer(offer) : 0;
    // The same money the bid itself is checked against.
    const PlayerSavedData* player = SaveLoadManager::LivePlayerData();
    // With the bidding closed this counts as payable; with it open, missing player data counts as
    // not payable. Money equal to the next bid is enough.
    const bool canPay = !open || (player && player->MoneyCount >= next);
    Show(open, offer, next, canPay);
}

void UI_BidOfferShower::Show(bool open, int offer, int next, bool canPay)
{
    // shown_ starts as true, so a first frame without bidding does hide the panel.
    if (open != shown_) {
        shown_ = open;
        if (OfferPanel) OfferPanel->SetActive(open);
        if (BidPriceText) BidPriceText->gameObject()->SetActive(open);
    }
    if (open && offer != shownOffer_) {
        shownOffer_ = offer;
        if (OfferText) OfferText->SetText(Dollars(offer));
    }
    if (open && next != shownNext_) {
        shownNext_ = next;
        if (BidPriceText) BidPriceText->SetText(Dollars(next));
    }
    // The plate's real colour is compared too, so a change made to it elsewhere is put right on
    // the next frame. Without a plate the text colours are simply set each time.
    if (canPay != canPay_ || !BidPlate || BidPlate->color != (canPay ? CanPayColor : CannotPayColor)) {
        canPay_ = canPay;
        if (BidPlate) BidPlate->color = canPay ? CanPayColor : CannotPayColor;
        const engine::Color text = canPay ? engine::Color::white() : CannotPayTextColor;
        if (BidCaption) BidCaption->color = text;
        if (BidPriceText) BidPriceText->color = text;
    }
}
