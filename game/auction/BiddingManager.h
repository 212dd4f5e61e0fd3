#pragma once
// The auction of one storage unit: the auctioneer's starting offer, bids in
// fixed steps by the three opponents and the player, a countdown that every
// bid restarts, and the sale to the last bidder.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/auction/PlayerManager.h"
#include "game/garage/UI_Bidding.h"
#include "game/ui/PhrasesSO.h"

class BiddingManager : public engine::Component {
public:
    // The smallest step; no auction opens below it, so a cheap unit still
    // gets offers that move.
    static constexpr int SmallestStep = 25;

    std::shared_ptr<PhrasesSO> AuctioneerStartBiddingPhrases;
    std::shared_ptr<PhrasesSO> AuctioneerBiddingPhrases;
    std::shared_ptr<PhrasesSO> AuctioneerGoingOnce;
    std::shared_ptr<PhrasesSO> AuctioneerGoingTwice;
    std::shared_ptr<PhrasesSO> AuctioneerItsYours;
    std::shared_ptr<PhrasesSO> OpponentsBiddingPhrases;
    engine::Ref<UI_Bidding> Bidding;
    engine::Ref<::PlayerManager> playerManager;

    engine::RoutineHandle AuctionRoutine;
    bool SkipBidding = false;
    bool StorageSold = false;
    Player* CurrentPersonWithLastOffer = nullptr;  // into playerManager's AllPersons
    int currentOffer = 0;

    // Ends once the current unit is sold (or left unsold).
    engine::Routine WholeBiddingRoutine();
    void YouPlaceOffer();
    void PassBidding();

    static int CalculateNewOffer(int currentOffer);
    // From the opening offer to the sale: the offer stands and bids are taken.
    bool BiddingOpen() const { return biddingOpen_; }
    int RoundMyNumber(int StorageStartingPrice) const;
    static int RoundToNearest(int StorageStartingPrice, int Nearest);
    // A draw of the starting offer for a unit of that value.
    static int GetStartingPrice(int StoragePrice);

    void ResetBidding();
    engine::Routine PlayersBidding();
    engine::Routine RunTutorial();
    engine::Routine AuctionBiddingRoutine(bool Skip);
    void TryToMakeOffer(int currentoffer, Player* LastPersonWithOffer, bool Skip);
    void someOnePlacedOffer(Player* PersonOffer, int NewOffer, bool Skip);

private:
    bool biddingOpen_ = false;  // from the opening offer to the sale
    UI_BiddingPanel* Buttons() const;
    UI_BubbleText* Auctioneer() const;
    bool IsPlayer(const Player* p) const;
    void Sell();
};
