/*
 * Runs the panel that turns a haul into cash and, with the pawn shop enabled, partly into
 * inventory. Opening it fills the list and the boxes; taps then move items between the two, and
 * each move recounts the cash from the cells still shown. Settling pays and stores the result, by
 * the button or else when the panel is destroyed, with one flag keeping it from happening twice.
 * In pawn-shop mode the panel registers with the shop, which is how cells and boxes find it, and
 * withdraws when it goes.
 */
#include "game/findings/UI_Panel_Findings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/TextKeysMenus.h"
#include "game/core/services/TutorialService.h"
#include "game/counters/ParticleToTarget.h"
#include "game/findings/FindingsPanelManager.h"
#include "game/findings/FindingsPawnShop.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;
using engine::Routine;

namespace {
std::string PanelText(UIPanels key)
{
    // Without a localization manager the label is empty, so a price line still shows its amount.
    return LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(TextKey(key)) : std::string();
}

void Fill(LocalizedTextmeshProInRuntime* label, UIPanels key)
{
    if (label) label->Initialize(LocalizationEnumClass::Create(LocalizationGroup::UIPanels, static_cast<int>(key)));
}

bool ShopOpen()
{
    PernamentScene* hub = PernamentScene::instance;
    // A missing link anywhere in the chain counts as a closed shop.
    return hub && hub->saveLoadMgr && hub->saveLoadMgr->LastSavedData.pawnShopData &&
           hub->saveLoadMgr->LastSavedData.pawnShopData->pawnShopEnabled;
}

// Asks for the cell's own active flag, which is what boxing an item switches off.
bool Shown(const Ref<UI_FindingsItem>& cell) { return cell && cell->gameObject()->activeSelf(); }
int PriceOf(const UI_FindingsItem* cell) { return cell && cell->CurrentStorageObject ? cell->CurrentStorageObject->price : 0; }
} // namespace

void UI_Panel_Findings::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    PawnShopEnabled = ShopOpen();
    // Remembers whether the haul stood in the save when the panel opened. Settle compares this
    // with the save later to notice that the haul was settled elsewhere in the meantime.
    if (PernamentScene* hub = PernamentScene::instance; hub && hub->saveLoadMgr) haulRecorded_ = hub->saveLoadMgr->HasPendingHaul();
    // The cast gives null for missing data and for data of another type; both are replaced by an
    // empty list, so the rest of the panel has one to work on.
    AllFoundStorageObjects = std::dynamic_pointer_cast<StorageObPropList>(panelData);
    if (!AllFoundStorageObjects) {
        engine::Log::Error("The findings panel was opened without a list of items: it shows none");
        AllFoundStorageObjects = std::make_shared<StorageObPropList>(std::vector<const StorageObjectSO*>{}, 0);
    }
    // The cash line starts from the FinalPrice that came with the list; it is recounted only once
    // an item is moved.
    SetPriceLines();
    // The boxed value only means something where boxes go to a pawn shop.
    if (ValueText_L) ValueText_L->gameObject()->SetActive(PawnShopEnabled);
    // All three parts are hidden first and each mode then shows its own, so the arrow and the
    // boxes stay off without a pawn shop.
    if (FindsPanel) FindsPanel->gameObject()->SetActive(false);
    if (DivisionArrow) DivisionArrow->gameObject()->SetActive(false);
    if (TakeToPawnshopParent) TakeToPawnshopParent->gameObject()->SetActive(false);

    if (PawnShopEnabled) {
        // Highest price first; equal prices in the reverse of the order they came in.
        std::vector<const StorageObjectSO*>& items = AllFoundStorageObjects->myStorageObjectsList;
        // For A 50, B 80, C 50 the sort gives A, C, B and the reversal B, C, A. The comparison
        // reads both prices directly, so the list must hold no null items here. The shared list
        // itself is reordered, not a copy.
        std::stable_sort(items.begin(), items.end(),
                         [](const StorageObjectSO* a, const StorageObjectSO* b) { return a->price < b->price; });
        std::reverse(items.begin(), items.end());
        if (FindsPanel) {
            FindsPanel->SetPreferredWidth(ListWidthWithPawnShop);
            FindsPanel->gameObject()->SetActive(true);
        }
        if (DivisionArrow) DivisionArrow->gameObject()->SetActive(true);
        if (TakeToPawnshopParent) TakeToPawnshopParent->gameObject()->SetActive(true);
        Fill(HeaderText_L.get(), UIPanels::TakeFindingsToPawnShop);
        Fill(ButtonText_L.get(), UIPanels::SellAndTake);
        FindingsPawnShop* shop = FindingsPawnShop::Current();
        // Without a shop no box is offered.
        FillEmpthyBoxSlots(shop ? shop->GetFreeInventoryCount() : 0);
        // Taps on cells and boxes reach the panel through this pointer; without it they would move
        // nothing.
        if (shop) shop->CurrentlyOpenFindingsPanel = this;
    } else {
        if (FindsPanel) {
            FindsPanel->SetPreferredWidth(ListWidthAlone);
            FindsPanel->gameObject()->SetActive(true);
        }
        Fill(HeaderText_L.get(), UIPanels::YourFindings);
        Fill(ButtonText_L.get(), UIPanels::SellInstantly);
    }
    // Comes after the sort, because the cells are created in list order.
    FillStorageObjects(PawnShopEnabled);
}

void UI_Panel_Findings::SetPriceLines()
{
    // The callbacks read the sums each time they run, so a price change needs only a refresh of
    // the labels. They test self because a label may call them after the panel has gone.
    Ref<UI_Panel_Findings> self(this);
    if (FinalPriceText_L)
        FinalPriceText_L->Initialize([self](engine::Text* t) {
            if (self && t && self->AllFoundStorageObjects)
                t->SetText(PanelText(UIPanels::InstantCash) + " $" + std::to_string(self->AllFoundStorageObjects->FinalPrice));
        });
    if (ValueText_L)
        ValueText_L->Initialize([self](engine::Text* t) {
            if (self && t) t->SetText(PanelText(UIPanels::ItemsValue) + " $" + std::to_string(self->BoxedValue()));
        });
}

void UI_Panel_Findings::FillEmpthyBoxSlots(int freePlacesInInventory)
{
    // With 5 boxes, 3 free places show boxes 0 to 2, and 9 free places show all 5.
    const int n = std::min(freePlacesInInventory, static_cast<int>(AllPossibleBoxes.size()));
    for (int i = 0; i < static_cast<int>(AllPossibleBoxes.size()); ++i)
        if (const Ref<UI_FindingItemsTakeToPawnShop>& box = AllPossibleBoxes[static_cast<size_t>(i)])
            box->gameObject()->SetActive(i < n);
}

void UI_Panel_Findings::FillStorageObjects(bool pawnShopEnabled)
{
    AllFindings.clear();
    const engine::Template cell = FindingsPanelManager::CellTemplate();
    if (!cell || !FindingsParent || !AllFoundStorageObjects) return;
    for (const StorageObjectSO* item : AllFoundStorageObjects->myStorageObjectsList) {
        engine::GameObject* copy = engine::GameObject::Instantiate(cell, FindingsParent.get());
        auto* shown = copy ? copy->GetComponent<UI_FindingsItem>() : nullptr;
        // A skipped copy leaves no gap, so an index in AllFindings need not match the index in the
        // item list.
        if (!shown) continue;
        shown->FillItemSettings(item);
        // Without a pawn shop the cells get no tap action, as there is no box to move them to.
        if (pawnShopEnabled) shown->InitializeButton();
        AllFindings.push_back(shown);
    }
}

UI_FindingItemsTakeToPawnShop* UI_Panel_Findings::GetFirstEmthyBox() const
{
    // Hidden boxes are passed over, which keeps the number of boxed items within the free
    // inventory places.
    for (const Ref<UI_FindingItemsTakeToPawnShop>& box : AllPossibleBoxes)
        if (box && box->gameObject()->activeSelf() && !box->Findings) return box.get();
    return nullptr;
}

void UI_Panel_Findings::FillITemToBox(UI_FindingsItem* ClickedFindings)
{
    // Once settled, the cash and the boxes are final, so later taps must not change them.
    if (!ClickedFindings || settled_) return;
    UI_FindingItemsTakeToPawnShop* box = GetFirstEmthyBox();
    if (!box) {
        if (FindingsPawnShop* shop = FindingsPawnShop::Current()) shop->ShowPanelIfIDontHaveFreeInventory();
        return;
    }
    // The cell is hidden, not destroyed: the box keeps pointing at it, and UpdatePrices leaves
    // hidden cells out of the cash. Both steps must therefore come before the recount.
    ClickedFindings->gameObject()->SetActive(false);
    box->FillItemSettings(ClickedFindings);
    UpdatePrices();
}

void UI_Panel_Findings::TakeBackItemFromBox(UI_FindingItemsTakeToPawnShop* FullBox)
{
    if (!FullBox || !FullBox->Findings || settled_) return;
    // Fetched before DisableObject, which clears Findings.
    UI_FindingsItem* cell = FullBox->Findings.get();
    cell->gameObject()->SetActive(true);
    cell->transform()->SetAsFirstSibling();  // back on top, not at its sorted place
    FullBox->DisableObject();
    UpdatePrices();
}

int UI_Panel_Findings::BoxedValue() const
{
    int sum = 0;
    for (const Ref<UI_FindingItemsTakeToPawnShop>& box : AllPossibleBoxes)
        if (box && box->Findings) sum += PriceOf(box->Findings.get());
    return sum;
}

void UI_Panel_Findings::UpdatePrices()
{
    // Recounted from scratch, not adjusted by the moved item. With cells of 50, 80 and 20 and the
    // 80 in a box, the cash is 70 and the boxed value 80.
    int loose = 0;
    for (const Ref<UI_FindingsItem>& cell : AllFindings)
        if (Shown(cell)) loose += PriceOf(cell.get());
    if (AllFoundStorageObjects) AllFoundStorageObjects->FinalPrice = loose;
    if (FinalPriceText_L) FinalPriceText_L->IupdateDynamicText();
    if (ValueText_L) ValueText_L->IupdateDynamicText();
}

void UI_Panel_Findings::AddObjecsToInventory()
{
    FindingsPawnShop* shop = FindingsPawnShop::Current();
    if (!shop) return;
    // Boxes are not emptied here, so a second call would add the same items again; Settle's flag
    // prevents that.
    for (const Ref<UI_FindingItemsTakeToPawnShop>& box : AllPossibleBoxes)
        if (box && box->Findings && box->Findings->CurrentStorageObject)
            shop->AddItemToInventory(box->Findings->CurrentStorageObject->ObjectID, 0);
}

void UI_Panel_Findings::InitializeProgressButton(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    // A given action replaces Finish entirely. If it does not settle the haul, that is left to
    // OnDestroy.
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
        return;
    }
    Ref<UI_Panel_Findings> self(this);
    ProgressButton->onClick.AddListener([self] {
        if (self) self->Finish();
    });
}

void UI_Panel_Findings::Settle(bool withDisplay)
{
    if (settled_ || !AllFoundStorageObjects) return;
    // Set before any work, so that neither a second press nor OnDestroy can pay the haul again.
    settled_ = true;
    PernamentScene* hub = PernamentScene::instance;
    SaveLoadManager* saves = hub ? hub->saveLoadMgr.get() : nullptr;
    // Applies only to a haul that was pending at opening and is no longer. A haul that was never
    // recorded passes this test and is paid normally.
    if (haulRecorded_ && saves && !saves->HasPendingHaul()) {
        engine::Log::Info("The findings were settled already (the game was quitting): nothing is paid again");
        return;
    }
    // The boxes, the found flags, the money and the cleared haul in one write.
    DealWrites deal;
    // From here to the return, the writes belong to the deal opened above; a step moved out of
    // this scope would no longer be saved together with the others.
    if (saves) saves->ClearPendingHaul();
    AddObjecsToInventory();
    if (hub && hub->itemDistributMgr) hub->itemDistributMgr->SaveCollectedObjects(AllFoundStorageObjects->myStorageObjectsList);
    // Boxed items are not in this sum once a move has recounted it; they go to the inventory
    // instead of being sold.
    const int cash = AllFoundStorageObjects->FinalPrice;
    // A haul with nothing to pay ends here, with its boxes and found flags already handed over.
    if (cash == 0 || !hub) return;
    // Credited and saved now; the coins and the count-up on the display follow.
    if (withDisplay && ProgressButton)
        ParticleToTarget::ThrowReward(ParticleSpriteType::Coin, ProgressButton->transform()->position(), cash);
    else if (hub->moneyManager)
        hub->moneyManager->AddValue(cash, true, false, 0);
}

void UI_Panel_Findings::Finish()
{
    if (settled_) return;
    SoundManager::Play(SoundFxTypes::CashRegister, 1.0f);
    const bool paid = AllFoundStorageObjects && AllFoundStorageObjects->FinalPrice != 0;
    // Settled before the closing delay, so a panel destroyed during that second has already paid.
    Settle(true);
    // Stops the player from starting a second close while the routine below is waiting.
    if (UIOpenable && UIOpenable->ClosingButton) UIOpenable->ClosingButton->SetInteractable(false);
    StartRoutine(CloseAfterPaying(Ref<UI_Panel_Findings>(this), paid));
}

Routine UI_Panel_Findings::CloseAfterPaying(Ref<UI_Panel_Findings> self, bool paid)
{
    // Leaves time for the reward display; with no cash the panel closes at once.
    if (paid) co_await engine::RealSeconds(1.0f);
    // The panel can be destroyed during the wait, and OnDestroy has then withdrawn it from the
    // shop.
    if (!self) co_return;
    // Cleared only if it still names this panel, so that another panel registered since then keeps
    // its place.
    if (FindingsPawnShop* shop = FindingsPawnShop::Current(); shop && shop->CurrentlyOpenFindingsPanel == self)
        shop->CurrentlyOpenFindingsPanel = nullptr;
    self->ClearPanelRoutine();
}

void UI_Panel_Findings::OnDestroy()
{
    // Closed any other way than by its button (a scene unloaded under it): the haul is still settled.
    if (!settled_ && AllFoundStorageObjects) {
        engine::Log::Warning("The findings panel went before its button was pressed: the haul is settled now");
        // Pays without the coin display, which would start from a button that is being destroyed
        // along with the panel.
        Settle(false);
    }
    if (FindingsPawnShop* shop = FindingsPawnShop::Current(); shop && shop->CurrentlyOpenFindingsPanel.get() == this)
        shop->CurrentlyOpenFindingsPanel = nullptr;
}

Routine UI_Panel_Findings::WaitOneFrame() { co_await engine::NextFrame(); }

Routine UI_Panel_Findings::StartRoutinePanelSpecific()
{
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
    return RunTutorial(Ref<UI_Panel_Findings>(this));
}

namespace {
TutorialService* Tutorials()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->Tutorials() : nullptr;
}
} // namespace

// The first haul after the pawn shop opens: the lesson on boxing items for the inventory.
Routine UI_Panel_Findings::RunTutorial(Ref<UI_Panel_Findings> self)
{
    constexpr TutorialProgressGlobal milestone = TutorialProgressGlobal::PawnShopInventoryFillIntroduction;
    constexpr TutorialProgressLocal lesson = TutorialProgressLocal::InventoryFillIntroduction;
    using Kind = TutorialCustomDataWhatToFill;
    TutorialService* tutorials = Tutorials();
    // When the lesson does not apply, the routine still takes one frame and records nothing.
    if (!self || !self->PawnShopEnabled || !tutorials || !tutorials->CanIRunGlobalTutorial(milestone)) {
        co_await engine::NextFrame();
        co_return;
    }
    Ref<engine::RectTransform> finds(self->FindsPanel ? self->FindsPanel->gameObject()->GetComponent<engine::RectTransform>() : nullptr);
    // The lesson's slots are 0 for the list, 1 for the boxes, 2 to 7 for the cells and 8 for the
    // progress button.
    tutorials->FillCustomData(lesson, Kind::FocusFillPositionRect, finds, 0);
    tutorials->FillCustomData(lesson, Kind::FocusFillPositionRect, self->TakeToPawnshopParent, 1);
    // The first six cells: a priced one is tapped into a box; a filler or a missing cell is skipped.
    for (size_t cell = 0; cell < 6; ++cell) {
        // Cell 0 goes to slot 2 and cell 5 to slot 7, right before the button's slot 8. Changing
        // the number of cells would shift into that slot.
        const int index = static_cast<int>(cell) + 2;
        const UI_FindingsItem* item = cell < self->AllFindings.size() ? self->AllFindings[cell].get() : nullptr;
        if (item && item->CurrentStorageObject && item->CurrentStorageObject->price != 0)
            tutorials->FillCustomData(lesson, Kind::FocusFillButton, item->ObjectButton, index);
        else
            tutorials->FillCustomData(lesson, Kind::SkippExecution, true, index);
    }
    tutorials->FillCustomData(lesson, Kind::FocusFillButton, self->ProgressButton, 8);
    co_await tutorials->RunIfAvailable(lesson);
    // The service is looked up again because it may have gone during the lesson; self is not
    // touched after the wait for the same reason.
    if (TutorialService* after = Tutorials()) after->RecordGlobalTutorial(milestone);
}

Routine UI_Panel_Findings::EndRoutinePanelSpecific() { return WaitOneFrame(); }
