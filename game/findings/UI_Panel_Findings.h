#pragma once
// The findings at the end of a garage visit, most valuable first. Without the
// pawn shop one button sells everything for instant cash; with it, tapped
// items go into boxes (one per free inventory place) and the button sells
// what is left in the list and takes the boxed items to the shop. Either
// way every item is recorded as found. The button pays once; the money is
// credited and saved at the tap and counted up on the display afterwards;
// a panel that goes any other way settles the haul the same.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/findings/UI_FindingItemsTakeToPawnShop.h"
#include "game/findings/UI_FindingsItem.h"
#include "game/storage/StorageObPanelData.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_Findings : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> HeaderText_L;
    engine::Ref<engine::RectTransform> FindingsParent;
    engine::Ref<LocalizedTextmeshProInRuntime> FinalPriceText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> ValueText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> ButtonText_L;
    engine::Ref<engine::LayoutElement> FindsPanel;
    engine::Ref<engine::RectTransform> DivisionArrow;
    engine::Ref<engine::RectTransform> TakeToPawnshopParent;
    std::vector<engine::Ref<UI_FindingsItem>> AllFindings;
    std::vector<engine::Ref<UI_FindingItemsTakeToPawnShop>> AllPossibleBoxes;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::shared_ptr<StorageObPropList> AllFoundStorageObjects;
    bool PawnShopEnabled = false;
    // The list's width beside the boxes and alone (the template's layout).
    float ListWidthWithPawnShop = 600;
    float ListWidthAlone = 1200;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override {}
    void OnDestroy() override;

    void FillEmpthyBoxSlots(int freePlacesInInventory);
    void FillStorageObjects(bool pawnShopEnabled);
    void FillITemToBox(UI_FindingsItem* ClickedFindings);
    void TakeBackItemFromBox(UI_FindingItemsTakeToPawnShop* FullBox);
    UI_FindingItemsTakeToPawnShop* GetFirstEmthyBox() const;
    void UpdatePrices();
    void AddObjecsToInventory();
    int BoxedValue() const;
    // The button's work; a second tap does nothing.
    void Finish();
    bool Finished() const { return settled_; }

private:
    // Boxes to the pawn shop, every item recorded as found, the cash credited
    // (and its coins thrown to the money display when shown).
    void Settle(bool withDisplay);
    static engine::Routine CloseAfterPaying(engine::Ref<UI_Panel_Findings> self, bool paid);
    static engine::Routine WaitOneFrame();
    static engine::Routine RunTutorial(engine::Ref<UI_Panel_Findings> self);
    void SetPriceLines();

    bool settled_ = false;
    bool haulRecorded_ = false;  // the haul shown was stored with its payment
};
