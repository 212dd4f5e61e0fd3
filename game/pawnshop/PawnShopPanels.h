#pragma once
// The pawn shop's small panels: the inventory (to look at, or to pick the item
// to put on sale), the notice that the inventory is full, and the notice that
// the shop or its Pawn side is still locked.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/findings/UI_FindingsItem.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

enum class PawnshowNotAwailableEnum : int { PawnshopDisabled = 0, PawningDisabled = 1 };

class PawnshowNotAwailableData : public PanelDataClass {
public:
    PawnshowNotAwailableEnum DisabledType;
    explicit PawnshowNotAwailableData(PawnshowNotAwailableEnum type) : DisabledType(type) {}
};

// Panels that close with their closing button and wait a frame opening and closing.
class PawnShopNoticePanel : public UI_Panel_Logic_Abstact {
public:
    void InitializeProgressButton(std::function<void()>) override {}
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

protected:
    static engine::Routine WaitOneFrame();
};

class UI_Panel_PawnShopInventory : public PawnShopNoticePanel {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> HeaderText_L;
    std::vector<engine::Ref<UI_FindingsItem>> UIFindingsList;  // one per inventory place
    PawnShopInventoryType InventoryType = PawnShopInventoryType::Showing;

    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    void BuildInventory(bool Clickable);
    void ChooseStorageObjectToSell(const StorageObjectSO* item);
    engine::Routine StartRoutinePanelSpecific() override;

private:
    // The first sale's lesson points at the first item to put on sale.
    static engine::Routine RunTutorial(engine::Ref<UI_Panel_PawnShopInventory> self);
};

class UI_Panel_PawnShopInventoryFullInfo : public PawnShopNoticePanel {
public:
    void Initialize(std::shared_ptr<PanelDataClass>) override {}
};

class UI_Panel_PawnShopNotAvailable : public PawnShopNoticePanel {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> Header_L;
    engine::Ref<LocalizedTextmeshProInRuntime> PawningNotAvailableText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> PawnShopNotAvailabeText_L;
    engine::Ref<engine::Text> LevelUpText;
    engine::Ref<engine::GameObject> PawnshopDisabled;
    engine::Ref<engine::GameObject> PawningDisabled;
    engine::Ref<engine::UiImage> BeatOpponentImage;

    // Anything but a PawnshowNotAwailableData is logged and shows the shop's notice.
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    void InitializeByType(PawnshowNotAwailableEnum type);
};

engine::Template MakePawnShopInventoryTemplate();
engine::Template MakePawnShopInventoryFullTemplate();
engine::Template MakePawnShopNotAvailableTemplate();
void RegisterPawnShopPanels();
