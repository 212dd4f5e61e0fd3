#pragma once
// A collection the haul touched: every member, the new finds unlocking one
// by one; when the collection is complete, its reward grows in with a Claim
// button that pays it (every time a complete collection is shown: there is
// no record of a claim), otherwise an OK button.

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/findings/CollectionGenerator.h"
#include "game/findings/UI_CollectionWidgets.h"
#include "game/findings/UI_StorageObjectItem.h"
#include "game/ui/UI_Button_Controller.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_FoundRareItemShowCollection : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<UI_CatalogCollectionGroup> catalogGroup;  // only its name is used here
    engine::Ref<engine::RectTransform> ScrollListParent;
    engine::Ref<UI_CollectionCompleted> CollectionCompleted;
    engine::Ref<UI_Button_Controller> OkButton;
    std::vector<engine::Ref<engine::LayoutGroup>> myLayoutList;
    std::optional<CollectionFindings> CurrentFindings;
    std::vector<engine::Ref<UI_StorageObjectItem>> LockedItems;
    std::vector<engine::Ref<UI_StorageObjectItem>> FoundItems;
    bool CollectionCollected = false;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    // Takes a CollectionsData.
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override {}

    // Pays the collection's reward into its counter, which saves it; once per panel.
    void ReceivePrice();
    bool Claimed() const { return claimed_; }

private:
    static engine::Routine Opening(engine::Ref<UI_Panel_FoundRareItemShowCollection> self);
    static engine::Routine SizeFitterFit(engine::Ref<UI_Panel_FoundRareItemShowCollection> self);
    static engine::Routine GrowIn(engine::Transform* target);
    void StartFitter();
    void StopFitter();
    void FillCells();
    const StorageObjectGroupSO* Collection() const { return CurrentFindings ? CurrentFindings->CurrentCollection : nullptr; }

    engine::RoutineHandle FitterRoutine;  // a fresh rebuild each time it runs
    bool claimed_ = false;
};
