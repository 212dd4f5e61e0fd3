/*
 * Runs the selling side of the shop on a stored record of slots. A slot goes from waiting for rent
 * to empty, then to holding an item, and back to empty when its offer is accepted. Each change
 * edits the slot in the record, brings AllOffers in line where an item is involved, hands the slot
 * to ShowSlot and then saves. The controls keep raw pointers into the record, so
 * FirstFillSellControllers has to connect them before a tap can do anything. Drawing is split in
 * two: ShowParts sets the final picture at once, and a routine around it adds the shrinking and
 * growing.
 */
#include "game/pawnshop/PawnShopSell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/serial/DotNetRandom.h"
#include "engine/serial/PlatformRandom.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/core/DeveloperFlags.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/StorageObjectSO.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/services/TutorialService.h"
#include "game/counters/LevelUpManager.h"
#include "game/counters/MoneyManager.h"
#include "game/findings/UI_FindingsItem.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;

namespace {
PernamentScene* Hub() { return PernamentScene::instance; }

PawnShopManager* Shop()
{
    PernamentScene* hub = Hub();
    return hub ? hub->pawnShopmanager.get() : nullptr;
}

// Null while the hub, its shop manager or the stored record is missing, so callers test the result
// before touching a slot.
PawnShopData* Record()
{
    PawnShopManager* shop = Shop();
    return shop ? shop->GetStoredPawnData() : nullptr;
}

void SaveRecord()
{
    PernamentScene* hub = Hub();
    if (hub && hub->saveLoadMgr) hub->saveLoadMgr->SaveSpecific(SaveLoadThis::pawnShopData);
}

const StorageObjectSO* Item(int id)
{
    PernamentScene* hub = Hub();
    return hub && hub->itemDistributMgr ? hub->itemDistributMgr->GetObjectFromID(id) : nullptr;
}

// Without a settings manager the count is 1, which makes the buyer of any drawn offer number 1.
int Opponents()
{
    PernamentScene* hub = Hub();
    return hub && hub->settingsManager ? static_cast<int>(hub->settingsManager->AllOpponents.CharacterGroup.size()) : 1;
}

TutorialService* Tutorials() { return Hub() ? Hub()->Tutorials() : nullptr; }

void OpenPanel(GenericPanelType type)
{
    PernamentScene* hub = Hub();
    if (hub && hub->panelSpawner) hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel(type));
}

void Show(const Ref<engine::GameObject>& part, bool on)
{
    if (part) part->SetActive(on);
}
} // namespace

// ---- offers ----

PawnShopSellOffers::PawnShopSellOffers(int Seed, int MinimumProfit, int MaximumProfit, int opponents)
{
    // Seed 0 means no offer: the bonus and the buyer both stay 0.
    if (Seed == 0) return;
    engine::DotNetRandom random(Seed);
    // The bonus has to be drawn before the buyer: swapping the two draws would change the offer
    // behind seeds that are already saved. The upper bound is exclusive, so the manager's default
    // limits of 5 and 50 give a bonus from 5 to 49.
    profitprecentage = random.Next(MinimumProfit, MaximumProfit);
    // The group's last character is never drawn: the bound is exclusive (a group of one gives 1).
    PersonID = random.Next(1, std::max(1, opponents));
}

int GetMinutesFromObjectPrice(const StorageObjectSO* item)
{
    const int price = item ? item->price : 0;
    // The division drops whatever is below a full hundred before doubling. A price of 1999 gives
    // 19 * 2 = 38 minutes; 250 gives 4, which is raised to 5. A missing item counts as price 0 and
    // also waits 5.
    int minutes = std::max(5, (price / 100) * 2);
    if (DeveloperFlags::Flag(&DeveloperFlags::AllOffersHave1Minute)) minutes = 1;
    return minutes;
}

engine::DateTime SetNewOfferTimeStamp(int itemId, bool AccelerateOffer)
{
    const int minutes = GetMinutesFromObjectPrice(Item(itemId));
    // Halving works on whole minutes: a 5-minute wait becomes 2, and the 1-minute developer wait
    // becomes 0, so that offer is due at once.
    return engine::Clock::Now().AddMinutes(AccelerateOffer ? minutes / 2 : minutes);
}

// ---- one slot on screen ----

namespace {
// The state's parts at once: the five parts hidden, then the state's own shown at full
// size. Returns the offer part shown (countdown or ready sign), null for a free slot.
engine::GameObject* ShowParts(SellItemController& c, const PawnShopSellSlot& slot)
{
    // Everything goes off first, so no part of the previous state stays visible beside the new
    // one.
    for (const auto* part : {&c.ImageParent, &c.EmpthyPlaceParent, &c.RentByAdParent, &c.OfferInParent, &c.OfferReceivedParent})
        Show(*part, false);
    if (c.RentOutline)
        c.RentOutline->color = slot.itemType == SellItemType::EnabledByAd ? c.RentOutlineColor : engine::Color(1, 1, 1, 1);
    if (slot.itemState == SellItemState::Empthy) {
        Show(c.EmpthyPlaceParent, true);
        return nullptr;
    }
    if (slot.itemState == SellItemState::Pending) {
        Show(c.RentByAdParent, true);
        return nullptr;
    }
    Show(c.ImageParent, true);
    c.FillObjectData(slot.SlotItem ? Item(slot.SlotItem->ItemID) : nullptr);
    // The due time decides between countdown and ready sign here, not the offer's offerReceived
    // flag. Exactly zero remaining already counts as ready.
    const engine::TimeSpan remaining =
        slot.SlotItem ? TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(slot.SlotItem->NextOfferTime, 0)
                      : engine::TimeSpan();
    const Ref<engine::GameObject>& shown = remaining.TotalSeconds() > 0 ? c.OfferInParent : c.OfferReceivedParent;
    if (!shown) return nullptr;
    shown->SetActive(true);
    // The shrinking animation leaves the countdown at scale zero, so the size has to be restored
    // or the part would be active but invisible.
    shown->transform()->SetLocalScale(engine::Vector3::one());
    return shown.get();
}

Routine ScaleTo(engine::GameObject* part, engine::Vector3 to, Ease ease)
{
    // The routine holds the tween by shared pointer across the wait. The part is only a raw
    // pointer, so it has to outlive the 0.5 s.
    std::shared_ptr<AnimateVector> tween = AnimateTransformExtensions::AnimateLocalScale(part->transform(), 0.5f, to);
    tween->Ease(ease, With::Back);
    co_await tween->Run();
}
} // namespace

// A static routine that carries a Ref to its control, because the control can be destroyed during
// a wait; after each wait the Ref is tested before a member is used. showDone_ turns true only at
// the end, so a routine stopped midway leaves it false for OnEnable to finish.
Routine SellItemController::SetDataOfSellItems(Ref<SellItemController> self, PawnShopSellSlot* slot, bool Initialize)
{
    if (!self) co_return;
    // Stored before the first wait: if the routine is cut short, OnEnable still finds the new slot
    // to draw.
    self->SellSlotData = slot;
    if (!slot) co_return;
    // An awaited offer's countdown shrinks away before the slot changes.
    if (!Initialize && self->OfferInParent && self->OfferInParent->activeSelf()) {
        SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
        co_await ScaleTo(self->OfferInParent.get(), engine::Vector3::zero(), Ease::In);
        if (!self) co_return;
    }
    engine::GameObject* shown = ShowParts(*self, *slot);
    // An occupied slot skips FillButton. The tap set up while it was empty still fits, since
    // OnPlaceholderClicked reads the state at the time of the tap.
    if (slot->itemState != SellItemState::Occupied) {
        co_await engine::NextFrame();
        if (!self) co_return;
        self->FillButton();
    } else if (!Initialize && shown) {
        // The new countdown, or the buyer's offer, pops in.
        shown->transform()->SetLocalScale(engine::Vector3::zero());
        SoundManager::Play(shown == self->OfferInParent.get() ? SoundFxTypes::OpenClosePanel : SoundFxTypes::YouLevelUp, 1.0f);
        co_await ScaleTo(shown, engine::Vector3::one(), Ease::Out);
        if (!self) co_return;
    }
    self->showDone_ = true;
}

void SellItemController::OnEnable()
{
    if (!SellSlotData) return;
    // A change cut short when the Sell side was hidden is shown whole when it comes back.
    if (!showDone_) ShowParts(*this, *SellSlotData);
    showDone_ = true;
    // A hidden price button left the price service's list: a slot to rent takes it again.
    FillButton();
}

// Can be called repeatedly, since old listeners are removed first and plain taps do not pile up.
// The state at the time of the call picks the kind of button, so a change into or out of Pending
// needs a new call.
void SellItemController::FillButton()
{
    engine::Button* button = button_A && button_A->butonCtrl ? button_A->butonCtrl->Button.get() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    Ref<SellItemController> self(this);
    if (SellSlotData && SellSlotData->itemState == SellItemState::Pending) {
        PawnShopManager* shop = Shop();
        button_A->AdButonRotation = 0;
        if (shop) button_A->ButtonSettings = shop->SellPrices.RentSlot;
        button_A->InitializeAqurable(
            [self] {
                // The manager is looked up when the action runs, and RentASlot checks the slot's
                // state once more.
                if (self && PawnShopSellManager::instance) PawnShopSellManager::instance->RentASlot(self.get());
            },
            "{0}X", "{0}X", "{0}");
        return;
    }
    // No longer a price button: the price service must not take the tap over again.
    if (AquirableButtonsService* prices = AquirableButtonsService::current) prices->RemoveuttonFromList(button_A.get());
    // The button may come out of the price state with tapping switched off, so it is switched on
    // explicitly.
    button->SetInteractable(true);
    button->onClick.AddListener([self] {
        if (self) self->ButtonOnClick();
    });
}

void SellItemController::ButtonOnClick()
{
    if (PawnShopSellManager::instance) PawnShopSellManager::instance->OnPlaceholderClicked(this);
}

void SellItemController::FillObjectData(const StorageObjectSO* item)
{
    if (ItemImage) ItemImage->sprite = UI_FindingsItem::ItemSprite(item);
    // A question mark stands in when the id leads to no item.
    if (PriceText) PriceText->SetText(item ? UI_FindingsItem::PriceText(item->price) : std::string("?"));
}

// ---- the sell manager ----

PawnShopSellManager* PawnShopSellManager::instance = nullptr;

// The first manager to wake keeps the static pointer. OnDestroy clears it only when it is its own,
// so the end of a second manager does not unhook the first.
void PawnShopSellManager::Awake()
{
    if (!instance) instance = this;
    StartRoutine(Introduction(Ref<PawnShopSellManager>(this)));
}

void PawnShopSellManager::ShowSlot(SellItemController* control, PawnShopSellSlot* slot, bool Initialize)
{
    if (!control) return;
    // Two routines on one control would scale the same parts against each other, so the running
    // one is stopped before its successor starts.
    if (control->showing_.IsRunning()) StopRoutine(control->showing_);
    // Set before the routine starts, so that hiding the Sell side midway is noticed when it comes
    // back.
    control->showDone_ = false;
    if (gameObject()->activeInHierarchy()) {
        control->showing_ = StartRoutine(SellItemController::SetDataOfSellItems(Ref<SellItemController>(control), slot, Initialize));
        return;
    }
    // The Sell side is hidden (the player is on the Pawn side): nothing to watch, shown at once.
    control->SellSlotData = slot;
    if (slot) ShowParts(*control, *slot);
    control->FillButton();
    control->showDone_ = true;
}

// Lays out the first visit and starts its lesson. The layout is applied immediately; the lesson
// waits two frames, reads the record afresh and starts only if slot 1 exists and is empty.
Routine PawnShopSellManager::Introduction(Ref<PawnShopSellManager> self)
{
    TutorialService* tutorials = Tutorials();
    if (!tutorials || !tutorials->CanIRunGlobalTutorial(TutorialProgressGlobal::PawnShopIntroduction)) co_return;
    // The ad slots stay out of the first lesson's way for this visit; the
    // others close up in the grid's places, leaving no holes where they stood.
    std::vector<SellItemController*> slots;
    for (const Ref<SellItemController>& c : self->SellItems)
        if (c) slots.push_back(c.get());
    // Sorting by slot number makes the layout independent of the order in SellItems.
    std::stable_sort(slots.begin(), slots.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
    std::vector<engine::Vector3> places;
    // Positions are copied before anything moves, since one control's new place is another's old
    // one. With six controls, slots 1, 2, 4 and 5 take the places of 0, 1, 2 and 3.
    for (SellItemController* c : slots) places.push_back(c->transform()->localPosition());
    size_t next = 0;
    for (SellItemController* c : slots) {
        if (c->Index() == 0 || c->Index() == 3) c->transform()->SetLocalScale(engine::Vector3::zero());
        else c->transform()->SetLocalPosition(places[next++]);
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!self) co_return;
    PawnShopData* data = Record();
    if (!data || data->SellSlots.size() < 2 || data->SellSlots[1].itemState != SellItemState::Empthy) co_return;
    tutorials = Tutorials();
    if (tutorials) co_await tutorials->RunIfAvailable(TutorialProgressLocal::PawnShopIntro);
}

void PawnShopSellManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

SellItemController* PawnShopSellManager::Control(int i) const
{
    // Searches by slot number instead of using i as a position in the list, and gives null when no
    // control carries it.
    for (const Ref<SellItemController>& c : SellItems)
        if (c && c->Index() == i) return c.get();
    return nullptr;
}

// The limits and the number of opponents take part in the draw, so a stored seed gives the same
// offer only while these stay the same.
PawnShopSellOffers PawnShopSellManager::OfferOf(int seed) const
{
    return PawnShopSellOffers(seed, MinimumSellPrifit, MaximumSellPrifit, Opponents());
}

// Rebuilds AllOffers from the record, since the offers themselves are not saved. An offer that
// fell due while the game was closed comes back as received.
void PawnShopSellManager::FirstFillSellControllers()
{
    PawnShopData* data = Record();
    for (size_t i = 0; i < SellItems.size(); ++i) {
        SellItemController* control = SellItems[i].get();
        if (!control) continue;
        const int slot = control->Index();
        if (!data || slot >= static_cast<int>(data->SellSlots.size())) {
            engine::Log::Error(engine::Log::Str("Sell slot control ", slot, " has no slot in the pawn-shop record"));
            continue;
        }
        // The control keeps the address of this slot, so the record's slots must stay in place
        // while the controls are in use.
        PawnShopSellSlot& s = data->SellSlots[static_cast<size_t>(slot)];
        // Cleared first, so a slot without an item does not keep an offer from an earlier fill.
        AllOffers[static_cast<size_t>(slot)].reset();
        if (s.SlotItem) {
            PawnShopSellOffers offer = OfferOf(s.SlotItem->OfferSeed);
            offer.offerReceived =
                TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(s.SlotItem->NextOfferTime, 0).TotalSeconds() < 0;
            AllOffers[static_cast<size_t>(slot)] = offer;
        }
        ShowSlot(control, &s, true);
        // The routine does not fill the button of an occupied slot, so it is done here.
        control->FillButton();
    }
}

void PawnShopSellManager::OnPlaceholderClicked(SellItemController* clicked)
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    if (!clicked || !clicked->SellSlotData) return;
    // The offer panel is not handed the slot: it reads this field, both when it opens and when one
    // of its buttons acts.
    CurrentSellPlaceholder = clicked;
    PawnShopManager* shop = Shop();
    if (!shop) return;
    PawnShopSellSlot& slot = *clicked->SellSlotData;
    // A slot waiting for rent matches neither branch; its price button handles the tap.
    if (slot.itemState == SellItemState::Occupied && slot.SlotItem) {
        // Set before the panel opens, because its Initialize reads the item and the open type to
        // choose a mode.
        shop->SelectedStorageObject = Item(slot.SlotItem->ItemID);
        shop->InventoryOpenType = PawnShopInventoryType::Showing;
        OpenPanel(GenericPanelType::PawnShopSellItemOffer);
    } else if (slot.itemState == SellItemState::Empthy) {
        shop->InventoryOpenType = PawnShopInventoryType::Picking;
        OpenPanel(GenericPanelType::PawnShopInventory);
    }
}

void PawnShopSellManager::RentASlot(SellItemController* control)
{
    // The state check leaves a repeated call without effect: after the first one the slot is no
    // longer Pending.
    if (!control || !control->SellSlotData || control->SellSlotData->itemState != SellItemState::Pending) return;
    CurrentSellPlaceholder = control;
    control->SellSlotData->itemState = SellItemState::Empthy;
    ShowSlot(control, control->SellSlotData, false);
    SaveRecord();
}

void PawnShopSellManager::SetSellItem(SellItemController* control, const StorageObjectSO* SellObject, bool AccelerateOffer)
{
    // Only an empty slot takes an item, and only one the inventory holds: a second
    // start neither fills the slot twice nor takes a second copy.
    if (!control || !control->SellSlotData || !SellObject) return;
    PawnShopSellSlot& slot = *control->SellSlotData;
    PawnShopData* data = Record();
    if (slot.itemState != SellItemState::Empthy || !data) return;
    bool held = false;
    for (const PawnShopInventoryItem& e : data->InventoryItems) held = held || e.ItemID == SellObject->ObjectID;
    if (!held) {
        engine::Log::Warning(engine::Log::Str("Item ", SellObject->ObjectID, " is not in the inventory: not put on sale"));
        return;
    }
    const engine::DateTime due = SetNewOfferTimeStamp(SellObject->ObjectID, AccelerateOffer);
    // The range starts at 1 because seed 0 would give an empty offer.
    const int seed = engine::PlatformRandom::Default().Range(1, 100);
    slot.AdItemToSlot(PawnShopItem(SellObject->ObjectID, due, seed));
    AllOffers[static_cast<size_t>(control->Index())] = OfferOf(seed);
    // The save below follows both changes, so it records the item as on sale and out of the
    // inventory.
    if (PawnShopManager* shop = Shop()) shop->RemoveFromInventory(SellObject->ObjectID);
    ShowSlot(control, &slot, false);
    SaveRecord();
}

void PawnShopSellManager::InstantOffer(SellItemController* control)
{
    if (!control || !control->SellSlotData || !control->SellSlotData->SlotItem) return;
    PawnShopItem& item = *control->SellSlotData->SlotItem;
    // Only the due time changes. The seed stays, so the buyer and the bonus are those the player
    // was already waiting for.
    item.NextOfferTime = engine::Clock::Now();
    PawnShopSellOffers offer = OfferOf(item.OfferSeed);
    // Set by hand, because the first fill's test needs a remaining time below zero and an offer
    // due right now may still be at zero.
    offer.offerReceived = true;
    AllOffers[static_cast<size_t>(control->Index())] = offer;
    ShowSlot(control, control->SellSlotData, false);
    SaveRecord();
}

void PawnShopSellManager::NextOffer(SellItemController* control)
{
    if (!control || !control->SellSlotData || !control->SellSlotData->SlotItem) return;
    PawnShopItem& item = *control->SellSlotData->SlotItem;
    // The fresh seed replaces the old one, so a refused offer cannot be brought back, and the new
    // wait is the full one.
    const int seed = engine::PlatformRandom::Default().Range(1, 100);
    item.CreateOffer(SetNewOfferTimeStamp(item.ItemID, false), seed);
    AllOffers[static_cast<size_t>(control->Index())] = OfferOf(seed);
    ShowSlot(control, control->SellSlotData, false);
    SaveRecord();
}

int PawnShopSellManager::GetPriceFromOffer(const PawnShopSellOffers& SellOffer, int ObjectPrice)
{
    const float price = static_cast<float>(ObjectPrice);
    // Price 250 with a bonus of 20 gives 250 + 50 = 300. Fractions are cut off, not rounded: 99
    // with a bonus of 7 comes to 105.93 and pays 105.
    const float final = price + (static_cast<float>(SellOffer.profitprecentage) / 100.0f) * price;
    return static_cast<int>(final);
}

int PawnShopSellManager::AcceptOffer(SellItemController* control)
{
    // The slot's own item and offer are sold: once, since the slot is emptied at once.
    if (!control || !control->SellSlotData || !control->SellSlotData->SlotItem) return 0;
    const size_t index = static_cast<size_t>(control->Index());
    const StorageObjectSO* item = Item(control->SellSlotData->SlotItem->ItemID);
    // A reference into the array, so the value has to be worked out before the reset below empties
    // it.
    const std::optional<PawnShopSellOffers>& offer = AllOffers[index];
    // An unknown item or a missing offer is worth 0, yet the slot is still emptied.
    const int value = item && offer ? GetPriceFromOffer(*offer, item->price) : 0;
    engine::Log::Info(engine::Log::Str("Pawn shop sale: item ", control->SellSlotData->SlotItem->ItemID, " for ", value));
    // The money, the level points and the emptied slot in one write: a kill sells it once or not at all.
    DealWrites deal;
    PernamentScene* hub = Hub();
    if (hub && hub->moneyManager) hub->moneyManager->AddValue(value, true, false, 2);
    if (hub && hub->levelUpManager) hub->levelUpManager->AddStoreAndShowValue(value, false, 2);
    AllOffers[index].reset();
    control->SellSlotData->RemoveItemToSlot();
    ShowSlot(control, control->SellSlotData, false);
    SaveRecord();
    return value;
}
