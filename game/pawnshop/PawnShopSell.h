#pragma once
// The Sell side of the pawn shop: six sell slots, each selling one inventory
// item through a buyer's timed offer. A slot stores only its item, when its
// offer is due and a seed; the offer (bonus and buyer) is drawn again from the
// seed with the seeded generator whenever it is needed, so it never changes.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/core/records/PawnShopData.h"
#include "game/ui/UI_Button_Aquirable.h"

struct StorageObjectSO;

enum class SellItemIndex : int { Index0 = 0, Index1, Index2, Index3, Index4, Index5 };

// One buyer's offer, drawn from its seed: the bonus first, then the buyer.
class PawnShopSellOffers {
public:
    int profitprecentage = 0;
    int PersonID = 0;  // 1-based in the opponents' group; 0: no offer
    bool offerReceived = false;

    PawnShopSellOffers() = default;
    // opponents: the number of characters in the opponents' group.
    PawnShopSellOffers(int Seed, int MinimumProfit, int MaximumProfit, int opponents);
};

class PawnShopSellManager;

// One slot's control on screen.
class SellItemController : public engine::Component {
public:
    engine::Ref<UI_Button_Aquirable> button_A;  // a price button while the slot waits to be rented
    SellItemIndex SellUIIndex = SellItemIndex::Index0;
    engine::Ref<engine::UiImage> ItemImage;
    engine::Ref<engine::UiImage> RentOutline;
    engine::Color RentOutlineColor{1.0f, 0.82f, 0.15f, 1};
    engine::Ref<engine::GameObject> ImageParent;
    engine::Ref<engine::GameObject> EmpthyPlaceParent;
    engine::Ref<engine::GameObject> RentByAdParent;
    engine::Ref<engine::GameObject> OfferInParent;
    engine::Ref<engine::GameObject> OfferReceivedParent;
    engine::Ref<engine::Text> PriceText;  // the item's value under its picture
    PawnShopSellSlot* SellSlotData = nullptr;

    int Index() const { return static_cast<int>(SellUIIndex); }
    // Shows the slot's state. Unless initialising, an awaited offer's countdown shrinks
    // away first and a newly shown offer part (countdown or ready sign) grows in, each in
    // 0.5 s, with its sound.
    static engine::Routine SetDataOfSellItems(engine::Ref<SellItemController> self, PawnShopSellSlot* slot, bool Initialize);
    // A slot to rent takes its price button (ads or a price, then the rent); any other
    // slot is a plain tap that opens what its state shows.
    void FillButton();
    void ButtonOnClick();
    void FillObjectData(const StorageObjectSO* item);

    void OnEnable() override;

private:
    friend class PawnShopSellManager;
    engine::RoutineHandle showing_;
    bool showDone_ = true;  // false while a shown change is under way
};

class PawnShopSellManager : public engine::Component {
public:
    static PawnShopSellManager* instance;

    std::vector<engine::Ref<SellItemController>> SellItems;  // control i shows slot i
    std::array<std::optional<PawnShopSellOffers>, 6> AllOffers;
    int MinimumSellPrifit = 5;
    int MaximumSellPrifit = 50;
    engine::Ref<SellItemController> CurrentSellPlaceholder;

    void Awake() override;
    void OnDestroy() override;

    // Shows the control's slot, animated unless Initialize. A change shown while the
    // previous one still runs replaces it; with the Sell side hidden it is shown at once.
    void ShowSlot(SellItemController* control, PawnShopSellSlot* slot, bool Initialize);

    void FirstFillSellControllers();
    void OnPlaceholderClicked(SellItemController* ClickedSellPlaceholder);
    void RentASlot(SellItemController* control);
    void SetSellItem(SellItemController* control, const StorageObjectSO* SellObject, bool AccelerateOffer);
    void InstantOffer(SellItemController* control);
    void NextOffer(SellItemController* control);
    // Sells the slot's item for its offer; a slot without an item on sale pays nothing.
    // Returns the money paid.
    int AcceptOffer(SellItemController* control);
    static int GetPriceFromOffer(const PawnShopSellOffers& SellOffer, int ObjectPrice);

    // Has an offer for slot i that is not received yet.
    bool HasPendingOffer(int i) const { return i >= 0 && i < 6 && AllOffers[i] && !AllOffers[i]->offerReceived; }
    SellItemController* Control(int i) const;
    PawnShopSellOffers OfferOf(int seed) const;

private:
    // The first visit's lesson: the ad slots stay hidden and the lesson starts on an empty slot 1.
    static engine::Routine Introduction(engine::Ref<PawnShopSellManager> self);
};

// The wait for an offer grows with the price: two minutes a hundred, at least five.
int GetMinutesFromObjectPrice(const StorageObjectSO* item);
// The local time an offer on this item falls due; half the wait when accelerated.
engine::DateTime SetNewOfferTimeStamp(int itemId, bool AccelerateOffer);
