/*
 * Fills the inventory, inventory-full and shop-locked panels and builds their templates. The Fill
 * functions lay out a template's nodes and store the references that Initialize later writes into,
 * so the two must agree on what exists. What a panel shows comes from the manager or from the
 * panel data when it opens. Choosing an item in the inventory stores it on the manager and opens
 * the sell-offer panel. RegisterPawnShopPanels ties the panel types to the templates.
 */
#include "game/pawnshop/PawnShopPanels.h"

#include "engine/core/Log.h"
#include "game/garage/CharacterPortraits.h"
#include "game/storage/CitiesSO.h"
#include "game/city/CityGarageConnector.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/StorageObjectSO.h"
#include "game/core/localisation/TextKeysPawnShop.h"
#include "game/core/services/TutorialService.h"
#include "game/findings/FindingsPanelManager.h"
#include "game/pawnshop/UI_Panel_PawnShopSellItemOffer.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelSpawner.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::RectTransform;
using engine::Routine;
using Key = PawnShopLocalisedEnum;

namespace {
std::shared_ptr<LocalizationEnumClass> ShopKey(Key key)
{
    return LocalizationEnumClass::Create(LocalizationGroup::PawnShop, static_cast<int>(key));
}

std::string ShopText(Key key)
{
    // Without a localisation manager the text is empty rather than an error.
    return LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(TextKey(key)) : std::string();
}

PawnShopManager* Shop()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->pawnShopmanager.get() : nullptr;
}
} // namespace

// ---- shared ----

Routine PawnShopNoticePanel::WaitOneFrame() { co_await engine::NextFrame(); }
// These notices add no show of their own on opening or closing, so both hooks return a routine
// that ends after one frame.
Routine PawnShopNoticePanel::StartRoutinePanelSpecific() { return WaitOneFrame(); }
Routine PawnShopNoticePanel::EndRoutinePanelSpecific() { return WaitOneFrame(); }

void PawnShopNoticePanel::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    Ref<PawnShopNoticePanel> self(this);
    // A fresh event replaces the closing button's whole onClick, so listeners put there earlier no
    // longer run and a tap closes the panel by this one path.
    engine::ClickEvent only;
    only.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
    only.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
    UIOpenable->ClosingButton->onClick = only;
}

// ---- inventory ----

void UI_Panel_PawnShopInventory::Initialize(std::shared_ptr<PanelDataClass>)
{
    PawnShopManager* shop = Shop();
    // The mode is taken once, when the panel opens, so InventoryOpenType has to be set before the
    // panel is created.
    InventoryType = shop ? shop->InventoryOpenType : PawnShopInventoryType::Showing;
    const bool picking = InventoryType == PawnShopInventoryType::Picking;
    if (HeaderText_L) HeaderText_L->Initialize(ShopKey(picking ? Key::PickItemToSell : Key::Inventory));
    BuildInventory(picking);
}

void UI_Panel_PawnShopInventory::BuildInventory(bool Clickable)
{
    PawnShopManager* shop = Shop();
    PawnShopData* data = shop ? shop->GetStoredPawnData() : nullptr;
    for (size_t i = 0; i < UIFindingsList.size(); ++i) {
        UI_FindingsItem* cell = UIFindingsList[i].get();
        if (!cell) continue;
        // Each cell is first emptied and locked, then filled only if its place holds an item. This
        // way nothing from an earlier build stays behind.
        cell->ClearImageAndText();
        if (cell->ObjectButton) cell->ObjectButton->SetInteractable(false);
        // A cell with no matching place in the record, or no record at all, gets id 0 and is left
        // empty.
        const int id = data && i < data->InventoryItems.size() ? data->InventoryItems[i].ItemID : 0;
        if (id == 0) continue;
        cell->FillItemFromID(id);
        // A cell that has no storage object after filling stays locked, as there would be nothing
        // to hand on to the sell panel.
        if (!Clickable || !cell->ObjectButton || !cell->CurrentStorageObject) continue;
        cell->ObjectButton->SetEnabled(true);
        cell->ObjectButton->SetInteractable(true);
        cell->ObjectButton->onClick.RemoveAllListeners();
        Ref<UI_Panel_PawnShopInventory> self(this);
        // The listener keeps the object found now, so a tap sells what was shown when the list was
        // built.
        const StorageObjectSO* item = cell->CurrentStorageObject;
        cell->ObjectButton->onClick.AddListener([self, item] {
            if (self) self->ChooseStorageObjectToSell(item);
        });
        cell->ObjectButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
    }
}

Routine UI_Panel_PawnShopInventory::StartRoutinePanelSpecific()
{
    return RunTutorial(Ref<UI_Panel_PawnShopInventory>(this));
}

Routine UI_Panel_PawnShopInventory::RunTutorial(Ref<UI_Panel_PawnShopInventory> self)
{
    using Kind = TutorialCustomDataWhatToFill;
    constexpr TutorialProgressLocal lesson = TutorialProgressLocal::PawnShopIntroPart02;
    PernamentScene* hub = PernamentScene::instance;
    TutorialService* tutorials = hub ? hub->Tutorials() : nullptr;
    // When the lesson cannot run, the routine still waits a frame, as the other notices do, and
    // ends.
    if (!self || !tutorials || !tutorials->CanIRunGlobalTutorial(TutorialProgressGlobal::PawnShopIntroduction)) {
        co_await engine::NextFrame();
        co_return;
    }
    // The lesson points at the first cell, which is inventory place 0. Its button and its item's
    // name are filled in before the lesson runs; an empty first cell gives no name.
    const UI_FindingsItem* first = self->UIFindingsList.empty() ? nullptr : self->UIFindingsList[0].get();
    if (first) tutorials->FillCustomData(lesson, Kind::FocusFillButton, first->ObjectButton, -1);
    if (first && first->CurrentStorageObject)
        tutorials->FillCustomData(lesson, Kind::TextBubbleLocalisedData,
                                  LocalizationEnumClass::Create(LocalizationGroup::StorageObjectNames,
                                                                static_cast<int>(first->CurrentStorageObject->LocalizedNamesEnum.ObjectNameEnum)),
                                  -1);
    co_await tutorials->RunIfAvailable(lesson);
}

void UI_Panel_PawnShopInventory::ChooseStorageObjectToSell(const StorageObjectSO* item)
{
    // This panel starts closing first, then the choice is stored, and only then is the sell-offer
    // panel created, so the choice is in place by the time that panel is built.
    ClearPanelRoutine();
    PawnShopManager* shop = Shop();
    if (shop) shop->SelectedStorageObject = item;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->panelSpawner)
        hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel(GenericPanelType::PawnShopSellItemOffer));
}

// ---- shop locked ----

void UI_Panel_PawnShopNotAvailable::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    // Gives null both for missing data and for data of another type; the notice then logs it and
    // falls back to the shop-locked text.
    auto data = std::dynamic_pointer_cast<PawnshowNotAwailableData>(panelData);
    if (!data) engine::Log::Error("The shop-locked notice was opened without its kind: it tells of the shop");
    InitializeByType(data ? data->DisabledType : PawnshowNotAwailableEnum::PawnshopDisabled);
}

void UI_Panel_PawnShopNotAvailable::InitializeByType(PawnshowNotAwailableEnum type)
{
    // Both blocks are hidden first and just one is shown at the end, whatever the template or an
    // earlier call left active.
    if (PawnshopDisabled) PawnshopDisabled->SetActive(false);
    if (PawningDisabled) PawningDisabled->SetActive(false);
    if (type == PawnshowNotAwailableEnum::PawningDisabled) {
        if (Header_L) Header_L->Initialize(ShopKey(Key::Pawning));
        if (PawningNotAvailableText_L) PawningNotAvailableText_L->Initialize(ShopKey(Key::Pawning_will_be_available));
        PawnShopManager* shop = Shop();
        // Shows the manager's level, with 3, that setting's default, if there is no manager.
        if (LevelUpText) LevelUpText->SetText(std::to_string(shop ? shop->PawningEnableLevel : 3));
        if (PawningDisabled) PawningDisabled->SetActive(true);
        return;
    }
    if (Header_L) Header_L->Initialize(ShopKey(Key::PawnShop));
    // The first city's first character: the opponent to beat.
    PernamentScene* hub = PernamentScene::instance;
    const CitiesSO* first = hub && hub->CityGarageConnector && !hub->CityGarageConnector->AllCities.empty()
                                ? hub->CityGarageConnector->AllCities.front()
                                : nullptr;
    const CharacterSO* opponent = first && !first->Characters.empty() ? first->Characters.front() : nullptr;
    // The notice still opens without an opponent: the picture is left as it is and the name in the
    // text is empty.
    if (!opponent) engine::Log::Error("No first city with a character: the shop-locked notice names nobody");
    if (BeatOpponentImage && opponent) BeatOpponentImage->sprite = CharacterPortrait(*opponent);
    const std::string name = opponent ? opponent->CharacterName : std::string();
    if (PawnShopNotAvailabeText_L)
        PawnShopNotAvailabeText_L->Initialize([name](engine::Text* t) {
            if (t) t->SetText(FormatText(ShopText(Key::PawnShop_available_whenbeat_opponent), {name}));
        });
    if (PawnshopDisabled) PawnshopDisabled->SetActive(true);
}

// ---- templates ----

namespace {
LocalizedTextmeshProInRuntime* RuntimeLabel(RectTransform* rect, float size)
{
    return PanelRuntimeLabel(rect, size, GameTheme().text.ink, 24);
}

void FillInventory(UI_Panel_PawnShopInventory& panel, PanelFrame& frame)
{
    panel.HeaderText_L = RuntimeLabel(PanelNode("Header", frame.body, {0, 440}, {760, 110}), 64);
    const engine::Template cell = FindingsPanelManager::CellTemplate();
    for (int i = 0; i < PawnShopManager::InventoryPlaces; ++i) {
        // Four cells above and three below, 220 apart. Cells 0 to 3 are at x -330, -110, 110 and
        // 330; the extra 110 centres cells 4 to 6 at -220, 0 and 220.
        const float x = -330.0f + 220.0f * static_cast<float>(i % 4) + (i >= 4 ? 110.0f : 0.0f);
        const float y = i < 4 ? 150.0f : -130.0f;
        engine::GameObject* copy = engine::GameObject::Instantiate(cell, frame.body);
        copy->transform()->SetLocalPosition({x, y, 0});
        copy->name = "InventoryCell" + std::to_string(i);  // place i of the inventory
        // The order of this list matters: BuildInventory fills entry i from inventory place i, and
        // the tutorial takes entry 0.
        panel.UIFindingsList.push_back(copy->GetComponent<UI_FindingsItem>());
    }
}

// The texts never change, so they are set in the template and the panel keeps no references to the
// labels.
void FillFull(UI_Panel_PawnShopInventoryFullInfo&, PanelFrame& frame)
{
    RuntimeLabel(PanelNode("Header", frame.body, {0, 150}, {760, 120}), 64)->Initialize(ShopKey(Key::PawnShop_Inventory_is_Full));
    RuntimeLabel(PanelNode("Text", frame.body, {0, -60}, {760, 160}), 48)->Initialize(ShopKey(Key::Sell_some_items_in_PawnShop));
}

void FillNotAvailable(UI_Panel_PawnShopNotAvailable& panel, PanelFrame& frame)
{
    panel.Header_L = RuntimeLabel(PanelNode("Header", frame.body, {0, 300}, {760, 120}), 64);
    // This block and the pawning block below have the same position and size, which works because
    // InitializeByType leaves only one of them active.
    RectTransform* shop = PanelNode("PawnshopDisabled", frame.body, {0, -60}, {800, 520});
    panel.PawnshopDisabled = shop->gameObject();
    panel.BeatOpponentImage = PanelFill(PanelNode("BeatOpponentImage", shop, {0, 100}, {240, 240}), engine::Color(1, 1, 1, 1));
    panel.PawnShopNotAvailabeText_L = RuntimeLabel(PanelNode("Text", shop, {0, -140}, {760, 160}), 48);
    RectTransform* pawning = PanelNode("PawningDisabled", frame.body, {0, -60}, {800, 520});
    panel.PawningDisabled = pawning->gameObject();
    panel.PawningNotAvailableText_L = RuntimeLabel(PanelNode("Text", pawning, {0, 80}, {760, 160}), 48);
    RectTransform* level = PanelNode("Level", pawning, {0, -110}, {200, 160});
    PanelFill(level, UiLook::BadgeLevel);
    panel.LevelUpText = PanelLabel(level, 96, GameTheme().text.onDark);
}
} // namespace

engine::Template MakePawnShopInventoryTemplate()
{
    PanelFrameLook look;
    look.bodySize = {940, 1060};
    return MakePanelTemplate<UI_Panel_PawnShopInventory>("UI_Panel_PawnShopInventory", look, FillInventory);
}

engine::Template MakePawnShopInventoryFullTemplate()
{
    PanelFrameLook look;
    look.bodySize = {860, 640};
    return MakePanelTemplate<UI_Panel_PawnShopInventoryFullInfo>("UI_Panel_PawnShopInventoryFullInfo", look, FillFull);
}

engine::Template MakePawnShopNotAvailableTemplate()
{
    PanelFrameLook look;
    look.bodySize = {860, 900};
    return MakePanelTemplate<UI_Panel_PawnShopNotAvailable>("UI_Panel_PawnShopNotAvailable", look, FillNotAvailable);
}

// Covers the four panel types that the pawn-shop code here passes to CreatePanel, so it has to run
// before the first of those calls.
void RegisterPawnShopPanels()
{
    RegisterPanelTemplate(GenericPanelType::PawnShopInventory, MakePawnShopInventoryTemplate());
    RegisterPanelTemplate(GenericPanelType::PawnShopSellInventoryFullInfo, MakePawnShopInventoryFullTemplate());
    RegisterPanelTemplate(GenericPanelType::PawnShopNotAvailable, MakePawnShopNotAvailableTemplate());
    RegisterPanelTemplate(GenericPanelType::PawnShopSellItemOffer, MakePawnShopSellItemOfferTemplate());
}
