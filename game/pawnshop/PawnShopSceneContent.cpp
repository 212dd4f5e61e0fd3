/*
 * Builds the pawn shop's scene node by node, and the shop's button for the city map.
 * BuildPawnShopContent makes the scene's manager early and fills in its references as the tabs,
 * the six sell slots, the two sides and the fade cover come into being; the back button is given
 * the same manager. The small helpers above it each build one repeated piece and return the
 * component that the caller has to keep. Positions are offsets from the parent's middle, so the
 * order and the numbers of the nodes decide what overlaps what.
 */
#include "game/pawnshop/PawnShopSceneContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/counters/CounterWidgets.h"
#include "game/core/localisation/TextKeysPawnShop.h"
#include "game/pawnshop/ButtonPawnShopController.h"
#include "game/pawnshop/InventoryController.h"
#include "game/pawnshop/PawnShopScene.h"
#include "game/pawnshop/PawnShopSell.h"
#include "game/ui/AnimUiPanelOpenable.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/UI_Button_Controller.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::GameObject;
using engine::RectTransform;
using Key = PawnShopLocalisedEnum;

namespace {
// Makes a label whose words come from the pawn shop's text group, where the key's number picks the
// entry. Signs such as the plus are set as plain text instead.
LocalizedTextmeshProInRuntime* ShopLabel(RectTransform* rect, float size, engine::Color color, Key key)
{
    LocalizedTextmeshProInRuntime* label = PanelRuntimeLabel(rect, size, color, 20);
    label->Initialize(LocalizationEnumClass::Create(LocalizationGroup::PawnShop, static_cast<int>(key)));
    return label;
}

// A container as large as the whole slot. The slot's alternative faces all use it, so they share
// the same area and each can be switched as one object.
RectTransform* Part(const char* name, RectTransform* parent)
{
    RectTransform* rect = PanelNode(name, parent, {0, 0}, {440, 380});
    return rect;
}

// One sell slot: a card that shows an empty place, an ad slot to rent, or the item
// on sale with its countdown or its waiting offer.
SellItemController* BuildSlot(RectTransform* parent, int index, engine::Vector2 pos)
{
    const UiTheme& theme = GameTheme();
    RectTransform* root = PanelNode("SellSlot" + std::to_string(index), parent, pos, {440, 380});
    auto* control = root->gameObject()->AddComponent<SellItemController>();
    // The index ties the slot to its place on sale, and further down to its timer, so both must
    // come from the same number.
    control->SellUIIndex = static_cast<SellItemIndex>(index);
    // The outline is 440 by 380 and the card over it 420 by 360, so a rim of 10 shows on each
    // side.
    control->RentOutline = PanelFill(PanelNode("RentOutline", root, {0, 0}, {440, 380}), UiLook::Selection);
    engine::UiImage* card = PanelFill(PanelNode("Card", root, {0, 0}, {420, 360}), UiLook::Card, true);
    // One button on the slot's root, with the card as its plate, serves all the faces. The rent
    // price below reuses it rather than adding a second button that would compete for the tap.
    engine::Button* tap = ThemeButton(root->gameObject()->AddComponent<engine::Button>(), card);

    RectTransform* empty = Part("EmpthyPlaceParent", root);
    PanelLabel(PanelNode("Plus", empty, {0, 40}, {260, 260}), 150, engine::Color(0.75f, 0.68f, 0.55f, 1))->SetText("+");
    ShopLabel(PanelNode("Text", empty, {0, -110}, {380, 70}), 44, theme.text.ink, Key::SellItem);
    control->EmpthyPlaceParent = empty->gameObject();

    // The slot to rent is a price button: its price (ads, or a price and ads) in one row
    // above the words, the card its plate.
    RectTransform* rent = Part("RentByAdParent", root);
    auto* rentPrice = root->gameObject()->AddComponent<UI_Button_Controller>();
    rentPrice->Button = tap;
    RectTransform* row = PanelNode("Price", rent, {0, 50}, {400, 180});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(16);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The row neither resizes nor stretches its children, so texts and pictures keep the widths
    // given here and stand 16 apart around the middle.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    // Keeps a price on one line by shrinking it from 64 down to 32 at most. Texts and pictures
    // both start hidden, so a part that is not used for a price does not show.
    auto priceText = [&](const char* name, float width) {
        engine::Text* t = PanelLabel(PanelNode(name, row, {0, 0}, {width, 120}), 64, theme.text.ink);
        t->SetWrap(false);
        t->SetAutoSize(true, 32, 64);
        t->gameObject()->SetActive(false);
        return t;
    };
    auto picture = [&](const char* name, float side) {
        engine::UiImage* image = PanelFill(PanelNode(name, row, {0, 0}, {side, side}), engine::Color(1, 1, 1, 1));
        image->preserveAspect = true;
        image->gameObject()->SetActive(false);
        return image;
    };
    // The parts stand in the row in the order they are created: front text, front picture, icon,
    // middle text, end text. Reordering these lines would reorder the price on screen.
    rentPrice->FrontButtonText = priceText("FrontText", 100);
    rentPrice->ButtonImageFront = picture("FrontImage", 110);
    rentPrice->ButtonImage = picture("Icon", 170);
    rentPrice->MiddleButtonText = priceText("MiddleText", 140);
    rentPrice->EndButtonText = priceText("EndText", 140);
    ShopLabel(PanelNode("Text", rent, {0, -110}, {380, 70}), 44, theme.text.ink, Key::RentASlot);
    control->RentByAdParent = rent->gameObject();
    control->button_A = root->gameObject()->AddComponent<UI_Button_Aquirable>();
    control->button_A->butonCtrl = rentPrice;

    RectTransform* image = Part("ImageParent", root);
    control->ItemImage = PanelFill(PanelNode("ItemImage", image, {0, 45}, {230, 230}), engine::Color(1, 1, 1, 1));
    // Sits in the card's upper left corner: 180 wide around -115 it runs from -205 to -25, just
    // inside the card's left edge at -210.
    RectTransform* price = PanelNode("PriceTag", image, {-115, 145}, {180, 62});
    PanelFill(price, UiLook::BadgeMoney);
    control->PriceText = PanelLabel(PanelNode("Price", price, {0, 0}, {170, 56}), 40, theme.text.onDark);
    control->ImageParent = image->gameObject();

    RectTransform* waiting = PanelNode("OfferInParent", root, {0, -125}, {300, 80});
    PanelFill(waiting, UiLook::Pill);
    auto* shower = waiting->gameObject()->AddComponent<UI_Panel_RemainingTimeShower>();
    // Each slot's timer is found by counting on from PawnShopSell1: slot 0 uses that value itself
    // and slot 5 the value five after it. The enum must therefore keep six consecutive values in
    // slot order.
    shower->ConnectionType = static_cast<AllTimeStampTypes>(static_cast<int>(AllTimeStampTypes::PawnShopSell1) + index);
    shower->timeShowerText = PanelLabel(PanelNode("Text", waiting, {0, 0}, {280, 72}), 48, theme.text.onDark);
    control->OfferInParent = waiting->gameObject();

    // Takes the same spot as the countdown, at -125, so the two are meant to be shown in turn and
    // not together.
    RectTransform* ready = PanelNode("OfferReceivedParent", root, {0, -125}, {340, 84});
    PanelFill(ready, UiLook::ButtonPrimary);
    ShopLabel(PanelNode("Text", ready, {0, 0}, {320, 76}), 46, theme.text.onDark, Key::OfferReady);
    control->OfferReceivedParent = ready->gameObject();
    return control;
}

// Builds a tab with its glow and caption. The glow is made before the button and is 20 larger both
// ways, so it shows as a rim of 10 around it. The caller stores the returned controller in the
// manager, which switches the glow and the picture's colour through it.
PawnSellButtonController* BuildTab(RectTransform* parent, const char* name, engine::Vector2 pos, Key caption,
                                   PawnSellType type)
{
    RectTransform* root = PanelNode(name, parent, pos, {420, 130});
    auto* tab = root->gameObject()->AddComponent<PawnSellButtonController>();
    tab->pawnSellType = type;
    RectTransform* glow = PanelNode("SelectedGlow", root, {0, 0}, {440, 150});
    PanelFill(glow, UiLook::Selection);
    tab->SelectedGlow = glow->gameObject();
    engine::Text* text = nullptr;
    tab->button = PanelButton(PanelNode("Button", root, {0, 0}, {420, 130}), UiLook::ButtonSecondary, &text);
    // Relies on PanelButton putting the image on the same object as the button; this is the
    // picture that SelectButton tints.
    tab->Picture = tab->button->gameObject()->GetComponent<engine::UiImage>();
    auto* label = text->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    // Set before Initialize, so the label already has its text when it is given the words to show.
    label->thisText = text;
    label->Initialize(LocalizationEnumClass::Create(LocalizationGroup::PawnShop, static_cast<int>(caption)));
    return tab;
}

// Builds the pill that shows the inventory count and can be tapped for more places. Its measures
// all follow from size, so it can be made larger or smaller without touching the parts.
void BuildInventoryCounter(RectTransform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    const UiTheme& theme = GameTheme();
    RectTransform* pill = PanelNode("Inventory", parent, pos, size);
    engine::UiImage* back = PanelFill(pill, UiLook::Pill, true);
    pill->gameObject()->SetActive(false);  // connects once its label is there
    auto* counter = pill->gameObject()->AddComponent<InventoryController>();
    const float badge = size.y - 16;
    // For a pill of 300 by 100 the badge is 84 and its middle lies at -150 + 8 + 42 = -100, which
    // leaves 8 free at the left, above and below.
    RectTransform* icon = PanelNode("Icon", pill, {-size.x / 2 + 8 + badge / 2, 0}, {badge, badge});
    PanelFill(icon, UiLook::Facility);
    PanelLabel(PanelNode("Sign", icon, {0, 0}, {badge, badge}), badge * 0.55f, theme.text.onDark)->SetText("\u25A4");
    // In the same 300 by 100 pill the value is 192 wide around 46, from -50 to 142, which leaves 8
    // between it and the badge and 8 at the right edge.
    counter->TextMeshProField =
        PanelLabel(PanelNode("Value", pill, {badge / 2 + 4, 0}, {size.x - badge - 24, size.y}), size.y * 0.5f, theme.text.onDark);
    auto* pop = pill->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = pill;
    pop->AutoEnableDisableObject = false;
    pop->ResetToZeroOnEnabled = false;
    counter->PanelAnim = pop;
    counter->BuyMoreButton = ThemeButton(pill->gameObject()->AddComponent<engine::Button>(), back);
    // Comes last, when the label, the animation and the button have all been assigned.
    pill->gameObject()->SetActive(true);
}
} // namespace

// Everything the manager's Start reads, meaning the tabs, the sell manager, both sides and the
// cover, is assigned here and must be in place before Start runs. The cover is added after all
// other parts because it has to lie over them.
void BuildPawnShopContent(RectTransform* content)
{
    const UiTheme& theme = GameTheme();
    // The shop's inside: a dark wood wall over a lighter counter.
    PanelFill(PanelNode("Wall", content, {0, 200}, {1080, 1520}), engine::Color(0.30f, 0.20f, 0.16f, 1));
    PanelFill(PanelNode("Counter", content, {0, -760}, {1080, 400}), engine::Color(0.52f, 0.36f, 0.24f, 1));
    // Hides the seam at -560, where the wall, reaching from 960 down, meets the counter, reaching
    // down to -960.
    PanelFill(PanelNode("CounterEdge", content, {0, -560}, {1080, 24}), engine::Color(0.70f, 0.52f, 0.32f, 1));

    GameObject* managerObject = PanelNode("PawnShopGameplayManager", content, {0, 0}, {0, 0})->gameObject();
    auto* manager = managerObject->AddComponent<PawnShopGameplayManager>();

    RectTransform* sign = PanelNode("TitleSign", content, {0, 750}, {640, 130});
    PanelFill(sign, UiLook::TitleSign);
    ShopLabel(PanelNode("Text", sign, {0, 0}, {600, 120}), 76, theme.text.title, Key::PawnShop);

    manager->SellShopButton = BuildTab(content, "SellTab", {-225, 590}, Key::Sell, PawnSellType::Sell);
    manager->PawnShopButton = BuildTab(content, "PawnTab", {225, 590}, Key::Pawn, PawnSellType::Pawn);
    // Placed on the tab's root, so dimming the locked tab fades its glow, plate and caption
    // together.
    manager->PawnShopButtonCanvasGroup = manager->PawnShopButton->gameObject()->AddComponent<engine::CanvasGroup>();

    RectTransform* sell = PanelNode("SellShopUI", content, {0, -60}, {1080, 1200});
    auto* sellManager = sell->gameObject()->AddComponent<PawnShopSellManager>();
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows: i % 2 picks the column and i / 2, in whole numbers, the row.
        // Slot 0 lands at (-240, 385), slot 3 at (240, -15) and slot 5 at (240, -415). With slots
        // of 440 by 380 this leaves gaps of 40 across and 20 down.
        const engine::Vector2 pos{i % 2 == 0 ? -240.0f : 240.0f, 385.0f - 400.0f * static_cast<float>(i / 2)};
        // Added in index order, so a slot's position in the list equals its SellUIIndex.
        sellManager->SellItems.push_back(BuildSlot(sell, i, pos));
    }
    manager->SellManager = sellManager;
    manager->SellShopUI = sell->gameObject();

    // Both sides are built active; the manager's Start hides this one and leaves the Sell side
    // showing.
    RectTransform* pawn = PanelNode("PAwnShopUI", content, {0, -60}, {1080, 1200});
    RectTransform* people = PanelNode("People", pawn, {0, 200}, {800, 200});
    PanelFill(people, UiLook::Bubble);
    ShopLabel(PanelNode("Text", people, {0, 0}, {760, 160}), 56, theme.text.ink, Key::Pawning);
    manager->PAwnShopUI = pawn->gameObject();

    BuildInventoryCounter(content, {-300, -800}, {300, 100});
    RectTransform* back = PanelNode("Back", content, {300, -800}, {340, 130});
    auto* backTo = back->gameObject()->AddComponent<BackToCityController>();
    engine::Text* caption = nullptr;
    backTo->BackToCityButton = PanelButton(PanelNode("BackToCityButton", back, {0, 0}, {340, 130}), UiLook::ButtonQuiet, &caption);
    auto* label = caption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    label->thisText = caption;
    label->Initialize(LocalizationEnumClass::Create(LocalizationGroup::PawnShop, static_cast<int>(Key::Back)));
    // Without this reference the back button would click but not end the visit.
    backTo->gamePlayManager = manager;

    RectTransform* top = PanelNode("TopBar", content, {0, 880}, {1080, 110});
    // The counters the shop's prices are paid in: money, and diamonds for the instant offers.
    BuildLevelBar(top, {-330, 0}, {360, 90});
    BuildMoneyCounter(top, {30, 0}, {280, 90});
    BuildDiamondsCounter(top, {330, 0}, {220, 90});

    // The cover the side switch fades through; it lets taps through while clear.
    RectTransform* cover = PanelNode("FadeCover", content, {0, 0}, {1080, 1920});
    PanelFill(cover, engine::Color(0, 0, 0, 1));
    manager->FadeOutImageCanvasGroup = cover->gameObject()->AddComponent<engine::CanvasGroup>();
    // Clear from the moment it is built, so the black cover does not hide the shop before the
    // manager's Start sets the same values.
    manager->FadeOutImageCanvasGroup->SetAlpha(0);
    manager->FadeOutImageCanvasGroup->SetBlocksRaycasts(false);
}

// Builds the shop's button for the city map. The canvas group is on the root, so it acts on the
// house, its sign and the alert alike, while the tap belongs to the house picture alone.
void BuildPawnShopCityButton(RectTransform* content)
{
    const UiTheme& theme = GameTheme();
    RectTransform* root = PanelNode("PawnShop", content, {-340, -330}, {300, 260});
    auto* button = root->gameObject()->AddComponent<ButtonPawnShopController>();
    button->ButtonCanvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::UiImage* shop = PanelFill(PanelNode("PawnShopButton", root, {0, -10}, {280, 220}), UiLook::Facility, true);
    button->ButtonImage = shop;
    button->OpenPawnShopButton = ThemeButton(shop->gameObject()->AddComponent<engine::Button>(), shop);
    RectTransform* sign = PanelNode("Sign", shop->rectTransform(), {0, 60}, {250, 70});
    PanelFill(sign, UiLook::TitleSign);
    ShopLabel(PanelNode("Text", sign, {0, 0}, {230, 64}), 40, theme.text.title, Key::PawnShop);
    PanelFill(PanelNode("Window", shop->rectTransform(), {0, -40}, {200, 100}), theme.scenery.door);
    // A child of the root rather than of the house, set over the house's upper right corner at
    // (140, 100). Disc and mark form one object, so the controller can show or hide them together.
    RectTransform* alert = PanelNode("Exclamation", root, {130, 110}, {80, 80});
    PanelFill(alert, UiLook::Close);
    PanelLabel(PanelNode("Mark", alert, {0, 0}, {80, 80}), 60, theme.text.onDark)->SetText("!");
    button->Exclamation = alert->gameObject();
}
