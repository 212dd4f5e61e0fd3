#include "game/pawnshop/PawnShopSell.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/serial/DotNetRandom.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/DeveloperFlags.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/StorageObjectSO.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/core/audio/SoundManager.h"
#include "game/counters/LevelUpManager.h"
#include "game/counters/MoneyManager.h"
#include "game/findings/UI_FindingsItem.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;

namespace {
PernamentScene* Hub() { return PernamentScene::instance; }

PawnShopManager* Shop()
{
    PernamentScene* hub = Hub();
    return hub ? hub->pawnShopmanager.get() : nullptr;
}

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

int Opponents()
{
    PernamentScene* hub = Hub();
    return hub && hub->settingsManager ? static_cast<int>(hub->settingsManager->AllOpponents.CharacterGroup.size()) : 1;
}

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
    if (Seed == 0) return;
    engine::DotNetRandom random(Seed);
    profitprecentage = random.Next(MinimumProfit, MaximumProfit);
    // The group's last character is never drawn: the bound is exclusive (a group of one gives 1).
    PersonID = random.Next(1, std::max(1, opponents));
}

int GetMinutesFromObjectPrice(const StorageObjectSO* item)
{
    const int price = item ? item->price : 0;
    int minutes = std::max(5, (price / 100) * 2);
    if (DeveloperFlags::Flag(&DeveloperFlags::AllOffersHave1Minute)) minutes = 1;
    return minutes;
}

engine::DateTime SetNewOfferTimeStamp(int itemId, bool AccelerateOffer)
{
    const int minutes = GetMinutesFromObjectPrice(Item(itemId));
    return engine::Clock::Now().AddMinutes(AccelerateOffer ? minutes / 2 : minutes);
}

// ---- one slot on screen ----

void SellItemController::SetDataOfSellItems(PawnShopSellSlot* slot, bool Initialize)
{
    const bool wasAwaiting = OfferInParent && OfferInParent->activeSelf();
    SellSlotData = slot;
    for (const auto* part : {&ImageParent, &EmpthyPlaceParent, &RentByAdParent, &OfferInParent, &OfferReceivedParent})
        Show(*part, false);
    if (RentOutline) RentOutline->color = engine::Color(1, 1, 1, 1);
    if (!slot) return;
    switch (slot->itemState) {
    case SellItemState::Empthy:
        Show(EmpthyPlaceParent, true);
        break;
    case SellItemState::Pending:
        Show(RentByAdParent, true);
        break;
    case SellItemState::Occupied: {
        Show(ImageParent, true);
        FillObjectData(slot->SlotItem ? Item(slot->SlotItem->ItemID) : nullptr);
        const engine::TimeSpan remaining = slot->SlotItem ? TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(
                                                                slot->SlotItem->NextOfferTime, 0)
                                                          : engine::TimeSpan();
        const bool awaiting = remaining.TotalSeconds() > 0;
        Show(awaiting ? OfferInParent : OfferReceivedParent, true);
        if (!Initialize) SoundManager::Play(awaiting ? SoundFxTypes::OpenClosePanel : SoundFxTypes::YouLevelUp, 1.0f);
        break;
    }
    }
    if (!Initialize && wasAwaiting && slot->itemState != SellItemState::Occupied)
        SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    if (slot->itemType == SellItemType::EnabledByAd && RentOutline) RentOutline->color = RentOutlineColor;
    FillButton();
}

void SellItemController::FillButton()
{
    if (!button_A) return;
    button_A->onClick.RemoveAllListeners();
    Ref<SellItemController> self(this);
    if (SellSlotData && SellSlotData->itemState == SellItemState::Pending) {
        // Renting an ad slot: its price button comes with the ads; until then the tap rents it.
        button_A->onClick.AddListener([self] {
            if (self && PawnShopSellManager::instance) PawnShopSellManager::instance->RentASlot(self.get());
        });
        button_A->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
        return;
    }
    button_A->onClick.AddListener([self] {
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
    if (PriceText) PriceText->SetText(item ? UI_FindingsItem::PriceText(item->price) : std::string("?"));
}

// ---- the sell manager ----

PawnShopSellManager* PawnShopSellManager::instance = nullptr;

void PawnShopSellManager::Awake()
{
    if (!instance) instance = this;
}

void PawnShopSellManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

SellItemController* PawnShopSellManager::Control(int i) const
{
    for (const Ref<SellItemController>& c : SellItems)
        if (c && c->Index() == i) return c.get();
    return nullptr;
}

PawnShopSellOffers PawnShopSellManager::OfferOf(int seed) const
{
    return PawnShopSellOffers(seed, MinimumSellPrifit, MaximumSellPrifit, Opponents());
}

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
        PawnShopSellSlot& s = data->SellSlots[static_cast<size_t>(slot)];
        AllOffers[static_cast<size_t>(slot)].reset();
        if (s.SlotItem) {
            PawnShopSellOffers offer = OfferOf(s.SlotItem->OfferSeed);
            offer.offerReceived =
                TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(s.SlotItem->NextOfferTime, 0).TotalSeconds() < 0;
            AllOffers[static_cast<size_t>(slot)] = offer;
        }
        control->SetDataOfSellItems(&s, true);
    }
}

void PawnShopSellManager::OnPlaceholderClicked(SellItemController* clicked)
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    if (!clicked || !clicked->SellSlotData) return;
    CurrentSellPlaceholder = clicked;
    PawnShopManager* shop = Shop();
    if (!shop) return;
    PawnShopSellSlot& slot = *clicked->SellSlotData;
    if (slot.itemState == SellItemState::Occupied && slot.SlotItem) {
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
    if (!control || !control->SellSlotData || control->SellSlotData->itemState != SellItemState::Pending) return;
    CurrentSellPlaceholder = control;
    control->SellSlotData->itemState = SellItemState::Empthy;
    control->SetDataOfSellItems(control->SellSlotData, false);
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
    const int seed = engine::PlatformRandom::Default().Range(1, 100);
    slot.AdItemToSlot(PawnShopItem(SellObject->ObjectID, due, seed));
    AllOffers[static_cast<size_t>(control->Index())] = OfferOf(seed);
    if (PawnShopManager* shop = Shop()) shop->RemoveFromInventory(SellObject->ObjectID);
    control->SetDataOfSellItems(&slot, false);
    SaveRecord();
}

void PawnShopSellManager::InstantOffer(SellItemController* control)
{
    if (!control || !control->SellSlotData || !control->SellSlotData->SlotItem) return;
    PawnShopItem& item = *control->SellSlotData->SlotItem;
    item.NextOfferTime = engine::Clock::Now();
    PawnShopSellOffers offer = OfferOf(item.OfferSeed);
    offer.offerReceived = true;
    AllOffers[static_cast<size_t>(control->Index())] = offer;
    control->SetDataOfSellItems(control->SellSlotData, false);
    SaveRecord();
}

void PawnShopSellManager::NextOffer(SellItemController* control)
{
    if (!control || !control->SellSlotData || !control->SellSlotData->SlotItem) return;
    PawnShopItem& item = *control->SellSlotData->SlotItem;
    const int seed = engine::PlatformRandom::Default().Range(1, 100);
    item.CreateOffer(SetNewOfferTimeStamp(item.ItemID, false), seed);
    AllOffers[static_cast<size_t>(control->Index())] = OfferOf(seed);
    control->SetDataOfSellItems(control->SellSlotData, false);
    SaveRecord();
}

int PawnShopSellManager::GetPriceFromOffer(const PawnShopSellOffers& SellOffer, int ObjectPrice)
{
    const float price = static_cast<float>(ObjectPrice);
    const float final = price + (static_cast<float>(SellOffer.profitprecentage) / 100.0f) * price;
    return static_cast<int>(final);
}

int PawnShopSellManager::AcceptOffer(SellItemController* control)
{
    // The slot's own item and offer are sold: once, since the slot is emptied at once.
    if (!control || !control->SellSlotData || !control->SellSlotData->SlotItem) return 0;
    const size_t index = static_cast<size_t>(control->Index());
    const StorageObjectSO* item = Item(control->SellSlotData->SlotItem->ItemID);
    const std::optional<PawnShopSellOffers>& offer = AllOffers[index];
    const int value = item && offer ? GetPriceFromOffer(*offer, item->price) : 0;
    engine::Log::Info(engine::Log::Str("Pawn shop sale: item ", control->SellSlotData->SlotItem->ItemID, " for ", value));
    PernamentScene* hub = Hub();
    if (hub && hub->moneyManager) hub->moneyManager->AddValue(value, true, false, 2);
    if (hub && hub->levelUpManager) hub->levelUpManager->AddStoreAndShowValue(value, false, 2);
    AllOffers[index].reset();
    control->SellSlotData->RemoveItemToSlot();
    control->SetDataOfSellItems(control->SellSlotData, false);
    SaveRecord();
    return value;
}
