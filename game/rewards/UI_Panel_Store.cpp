/*
 * Builds the store panel and runs its cards: a grid of offers read from design data, where one
 * card is bright and ready to buy and the rest are dimmed. RegisterStorePanel keeps the offers in
 * a template whose builder lays out the canvas, the title and one card per offer. On opening,
 * Initialize takes the kind to show from ShopData and passes it to SelectOneItem, which gives each
 * card its parent panel and then its look. A tap on a dimmed card goes back through that same
 * method, so the selection changes in one place.
 */
#include "game/rewards/UI_Panel_Store.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/ui/ShopData.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::Routine;

namespace {
void Recalculate()
{
    if (AquirableButtonsService* service = AquirableButtonsService::current) service->RecalculateCurrentButtonAvailablility();
}

engine::Graphic* PictureOf(UI_Button_Aquirable* button)
{
    return button && button->butonCtrl ? button->butonCtrl->buttonBGImage.get() : nullptr;
}
} // namespace

// ---- a card ----

void UI_StoreItem::OnEnable()
{
    InitializeBuyButton();
    if (GetItemButton) GetItemButton->InitializeGettings(ItemImage.get(), ItemCount_L.get(), 0);
    FillHeader(ButtonSettings);
}

void UI_StoreItem::InitializeBuyButton()
{
    if (!GetItemButton) return;
    // The deal goes to the button before InitializeAqurable is called on it. The callback runs
    // this same method again, and holds the card in a Ref that it tests, so a card gone by then is
    // skipped.
    GetItemButton->ButtonSettings = ButtonSettings;
    Ref<UI_StoreItem> self(this);
    GetItemButton->InitializeAqurable(
        [self] {
            if (self) self->InitializeBuyButton();
        },
        "{0}X", "{0}X", "{0}");
    // A dimmed card's button stays unpressable whatever the balance.
    if (selectedState == SelectedState::Deselected) GetItemButton->SetButtonAsNotAvailable();
}

void UI_StoreItem::FillHeader(const SomethingForSomethigSO& settings)
{
    if (GetText_L)
        GetText_L->Initialize(LocalizationEnumClass::Create(LocalizationGroup::UIPanels, static_cast<int>(UIPanels::Get)));
    if (ItemName_L) ItemName_L->Initialize(std::make_shared<LocalizatianGameAquirableTypes>(settings.Getting));
}

void UI_StoreItem::Initialize(UI_Panel_Store* _ParentPanel)
{
    // The parent comes first: Select reads StoreOrder from it to place the header, and without a
    // parent the order falls back to 0.
    ParentPanel = _ParentPanel;
    Select();
    SelectButtonInitialize();
}

void UI_StoreItem::SelectButtonInitialize()
{
    if (!ItemInteractButton) return;
    // SelectOneItem initializes the cards again on each change of selection, so old listeners go
    // first; after three selections a tap would otherwise run SelectButtonActions three times.
    ItemInteractButton->onClick.RemoveAllListeners();
    Ref<UI_StoreItem> self(this);
    ItemInteractButton->onClick.AddListener([self] {
        if (self) self->SelectButtonActions();
    });
}

// Only a dimmed card answers a tap. It hands its kind to the panel instead of calling Select
// itself, because the card selected before has to be dimmed as well.
void UI_StoreItem::SelectButtonActions()
{
    if (selectedState == SelectedState::Deselected && ParentPanel) ParentPanel->SelectOneItem(ButtonSettings.Getting);
}

void UI_StoreItem::Select()
{
    selectedState = SelectedState::Selected;
    const int order = ParentPanel ? ParentPanel->StoreOrder() : 0;
    // With the store's canvas at order 10, this header goes to 12 and a dimmed one to 11, so both
    // lie above the store and the selected one on top.
    if (HeaderCanvas) HeaderCanvas->sortingOrder = order + 2;
    if (bgImage) {
        if (SelectedSprite) bgImage->SetSprite(SelectedSprite);
        ShowSelectedLook(bgImage.get(), true);
    }
    if (ItemCanvasGroup) ItemCanvasGroup->SetAlpha(1);
    if (engine::Graphic* picture = PictureOf(GetItemButton.get())) picture->raycastTarget = true;
    Recalculate();  // pressable only when the deal is
    SoundManager::Play(SoundFxTypes::ButtonClick, 0.0f);
}

void UI_StoreItem::Deselect()
{
    selectedState = SelectedState::Deselected;
    const int order = ParentPanel ? ParentPanel->StoreOrder() : 0;
    if (HeaderCanvas) HeaderCanvas->sortingOrder = order + 1;
    if (bgImage) {
        if (NonSelectedSprite) bgImage->SetSprite(NonSelectedSprite);
        ShowSelectedLook(bgImage.get(), false);
    }
    if (ItemCanvasGroup) ItemCanvasGroup->SetAlpha(0.25f);
    if (GetItemButton) GetItemButton->SetButtonAsNotAvailable();
    // With its picture out of the raycast, the dimmed buy button lets a tap through to the card's
    // own button, which then selects the card.
    if (engine::Graphic* picture = PictureOf(GetItemButton.get())) picture->raycastTarget = false;
}

// ---- the store ----

void UI_Panel_Store::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    GameAquirableType = GameAquirableTypes::NONE;
    if (!panelData) return;
    auto shop = std::dynamic_pointer_cast<ShopData>(panelData);
    if (!shop) {
        engine::Log::Error("UI_Panel_Store: opened with an input that is not ShopData; no card is selected");
        return;
    }
    GameAquirableType = shop->ShopShowFirst;
    if (GameAquirableType != GameAquirableTypes::NONE) SelectOneItem(GameAquirableType);
}

// Goes through the cards by kind, not by position: cards that share the kind are selected
// together, and with no match every card ends up dimmed.
void UI_Panel_Store::SelectOneItem(GameAquirableTypes selectThis)
{
    engine::Log::Info("SelectOne");
    for (const Ref<UI_StoreItem>& card : panelItems) {
        if (!card) continue;
        // Initialize must come before the choice, as it leaves each card in the selected look;
        // Deselect then undoes that for the others.
        card->Initialize(this);
        if (card->ButtonSettings.Getting == selectThis) {
            GameAquirableType = selectThis;
            card->Select();
        } else {
            card->Deselect();
        }
    }
}

namespace {
Routine OneFrame() { co_await engine::NextFrame(); }
} // namespace

Routine UI_Panel_Store::StartRoutinePanelSpecific() { return OneFrame(); }
Routine UI_Panel_Store::EndRoutinePanelSpecific() { return OneFrame(); }

// Without it the close button would only animate, and the spawner would wait on the panel for ever.
void UI_Panel_Store::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

// ---- design data and template ----

StoreOffers StoreOffers::Read(engine::DataReader& r)
{
    StoreOffers offers;
    offers.Cards = r.List<SomethingForSomethigSO>("Cards", &SomethingForSomethigSO::Read, 1);
    return offers;
}

void LoadStoreDesignData(engine::DataRegistry& data)
{
    data.LoadFile<StoreOffers>("rewards/Store.json", &StoreOffers::Read);
}

namespace {
using engine::Color;

// Gives the ending of a buy button's name, so Gems yields StoreBuyDiamonds. The words differ from
// the enum's in places; NONE adds nothing.
std::string KindName(GameAquirableTypes kind)
{
    switch (kind) {
    case GameAquirableTypes::Money: return "Money";
    case GameAquirableTypes::Gems: return "Diamonds";
    case GameAquirableTypes::Energy: return "Energy";
    case GameAquirableTypes::PowerupApprisal: return "Appraisal";
    case GameAquirableTypes::PowerupXray: return "Xray";
    case GameAquirableTypes::PowerupKickout: return "Kickout";
    case GameAquirableTypes::NONE: break;
    }
    return "";
}
using engine::RectTransform;

// One card: its header (the word "Get" and the name of what it sells) on its
// own canvas, the picture, the amount and the buy button.
UI_StoreItem* BuildCard(RectTransform* parent, engine::Vector2 pos, engine::Vector2 size, const SomethingForSomethigSO& offer)
{
    RectTransform* rect = PanelNode("StoreItem", parent, pos, size);
    engine::GameObject* go = rect->gameObject();
    // Kept inactive until the end, so that OnEnable does not run before the settings, the labels
    // and the buy button it uses are in place.
    go->SetActive(false);
    auto* card = go->AddComponent<UI_StoreItem>();
    card->ButtonSettings = offer;
    card->ItemCanvasGroup = go->AddComponent<engine::CanvasGroup>();
    card->bgImage = PanelFill(rect, UiLook::Card, true);
    card->ItemInteractButton = go->AddComponent<engine::Button>();
    card->ItemInteractButton->targetGraphic = card->bgImage;

    RectTransform* header = PanelNode("Header", rect, {0, size.y / 2 - 62}, {size.x - 24, 100});
    card->HeaderCanvas = header->gameObject()->AddComponent<engine::Canvas>();
    PanelFill(header, UiLook::BadgeMoney)->box.cornerRadius = 18;
    card->GetText_L = PanelRuntimeLabel(PanelNode("GetText", header, {0, 22}, {size.x - 60, 44}), 34, GameTheme().text.onDark, 20);
    card->ItemName_L = PanelRuntimeLabel(PanelNode("ItemName", header, {0, -20}, {size.x - 60, 50}), 40, GameTheme().text.onDark, 20);

    card->ItemImage = PanelFill(PanelNode("ItemImage", rect, {0, 50}, {130, 130}), Color::white());
    card->ItemImage->preserveAspect = true;
    card->ItemCount_L = PanelRuntimeLabel(PanelNode("ItemCount", rect, {0, -50}, {size.x - 40, 60}), GameTheme().type.body,
                                          GameTheme().text.ink, 28);
    card->GetItemButton = BuildAquirableButton("StoreBuy" + KindName(offer.Getting), rect, {0, -size.y / 2 + 70}, {size.x - 60, 110});
    go->SetActive(true);
    return card;
}

void FillStore(UI_Panel_Store& p, PanelFrame& f, const StoreOffers& offers)
{
    p.StoreCanvas = p.gameObject()->AddComponent<engine::Canvas>();
    PanelKeyLabel(PanelNode("Title", f.body, {0, 640}, {640, 120}), LocalizationGroup::Scene_City_UI,
                  static_cast<int>(Scene_City_UI::Market), GameTheme().type.title, GameTheme().text.ink, 48);
    const engine::Vector2 size{400, 430};
    for (size_t i = 0; i < offers.Cards.size(); ++i) {
        // Two columns filled row by row: even indexes go left, odd ones right, 15 units either
        // side of the middle. Card 3 has x = 215 and y = 330 - 1 * 454 = -124.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (size.x / 2 + 15);
        const float y = 330 - static_cast<float>(i / 2) * (size.y + 24);
        p.panelItems.emplace_back(BuildCard(f.body, {x, y}, size, offers.Cards[i]));
    }
}
} // namespace

void RegisterStorePanel(const StoreOffers& offers)
{
    PanelFrameLook look;
    look.bodySize = {900, 1560};
    // The builder holds its own copy of the offers, so it can run after the caller's object is
    // gone.
    RegisterPanelTemplate(GenericPanelType::StorePanel,
                          MakePanelTemplate<UI_Panel_Store>("UI_Panel_Store", look, [offers](UI_Panel_Store& p, PanelFrame& f) {
                              FillStore(p, f, offers);
                          }));
}
