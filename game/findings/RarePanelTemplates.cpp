/*
 * Builds the panels for rare and collection finds, and the cells, particles and pictures they
 * share with the catalog. Fill functions create the nodes and store the parts in the fields of the
 * panel or widget. Smaller builders for item cells, reward rows and member rows are reused, so a
 * change in one shows in several places. FillItemManager hands the shared templates to an
 * ItemManager, while RegisterRarePanels files the two panels under their types. The padlock and
 * the sparkle are drawn pixel by pixel, with no image files.
 */
#include "game/findings/RarePanelTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UiParticleRenderer.h"
#include "engine/render/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "game/city/LeaguePanelTemplates.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/core/localisation/TextKeysMenus.h"
#include "game/findings/ItemManager.h"
#include "game/findings/UI_CollectionWidgets.h"
#include "game/findings/UI_Panel_FoundRareItem.h"
#include "game/findings/UI_Panel_FoundRareItemShowCollection.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {
// The side of an item cell. Member rows take their height from it and the collection strip adds
// 50, so resizing the cell carries through to them.
constexpr float kCell = 170;
constexpr float kCellSpacing = 16;

Color Ink() { return GameTheme().text.ink; }

engine::Text* PanelsLabel(RectTransform* rect, UIPanels key, float size, Color colour)
{
    return PanelKeyLabel(rect, LocalizationGroup::UIPanels, static_cast<int>(key), size, colour, size * 0.6f);
}

LocalizedTextmeshProInRuntime* RuntimeLabel(RectTransform* rect, float size, Color colour)
{
    return PanelRuntimeLabel(rect, size, colour, size * 0.5f);
}

// A padlock: the picture of an item not found yet.
std::shared_ptr<const engine::Sprite> EmptySlotSprite()
{
    constexpr int n = 96;
    auto image = std::make_shared<engine::Image>(n, n);
    const engine::Color32 ink(70, 62, 56, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Offsets from the centre of the shackle: 47.5 is the middle of columns 0 to 95, which
            // keeps the drawing symmetric, and row 40 lies just above the body.
            const float dx = static_cast<float>(x) - 47.5f, dy = static_cast<float>(y) - 40.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The upper part of a ring between radius 18 and 29. It runs to row 43 while the body
            // starts at row 42, so the two overlap and no gap shows between them.
            const bool shackle = y < 44 && r > 18 && r < 29;
            const bool body = x >= 16 && x < 80 && y >= 42 && y < 90;
            // A disc of radius 7 around row 60 with a slot below it, six pixels wide (columns 45
            // to 50) and ending at row 77.
            const bool keyhole = std::hypot(dx, static_cast<float>(y) - 60.0f) < 7 || (std::abs(dx) < 3 && y >= 60 && y < 78);
            // Pixels of the keyhole are not set at all, so they look like the surroundings of the
            // lock, not like a second colour.
            if ((shackle || body) && !(body && keyhole)) image->Set(x, y, ink);
        }
    return engine::Sprite::FromImage(image, "empty slot");
}

// A four-pointed star with a soft core, white: the particles tint it.
std::shared_ptr<const engine::Image> SparkleImage()
{
    constexpr int n = 32;
    auto image = std::make_shared<engine::Image>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance of the pixel's centre from the middle, scaled by half the size. Columns 15
            // and 16 both give 0.03125 and columns 0 and 31 both give 0.96875, so the star is
            // symmetric.
            const float dx = std::abs((static_cast<float>(x) + 0.5f) / (n / 2.0f) - 1.0f);
            const float dy = std::abs((static_cast<float>(y) + 0.5f) / (n / 2.0f) - 1.0f);
            // The core falls to zero at a distance of 1 / 1.6 = 0.625, and squaring softens its
            // edge. The clamp to zero comes first, since squaring a negative value would light up
            // the corners.
            const float core = std::pow(std::max(0.0f, 1.0f - std::hypot(dx, dy) * 1.6f), 2.0f);
            // Each arm is 1 / 7 wide on either side of its axis and fades toward the tip. At
            // column 16, row 0 the vertical arm gives 0.78125 * 0.03125, about 0.024, and the
            // horizontal one gives nothing.
            const float arms = std::max(0.0f, 1.0f - dx * 7.0f) * (1.0f - dy) + std::max(0.0f, 1.0f - dy * 7.0f) * (1.0f - dx);
            const float alpha = std::min(1.0f, core + arms);
            // Adding 0.5 rounds to the nearest step: 0.024 becomes 6. Near the middle core and
            // arms add up to more than 1, so without the cap above the value would not fit in a
            // byte.
            image->Set(x, y, engine::Color32(255, 255, 255, static_cast<uint8_t>(alpha * 255.0f + 0.5f)));
        }
    return image;
}

// Sparkles that burst from a cell as it unlocks.
engine::Template UnlockParticlesTemplate()
{
    return engine::Template(
        "UnlockParticles",
        [](GameObject& root) {
            auto* system = root.AddComponent<engine::ParticleSystem>();
            system->looping = false;
            // Runs on unscaled time, so the burst still plays while game time is slowed or
            // stopped.
            system->useUnscaledTime = true;
            system->duration = 0.1f;
            // No steady emission: all 18 particles come from the one burst at time 0. maxParticles
            // equals that count, so raising the burst means raising both.
            system->rateOverTime = 0;
            system->bursts = {{0, 18}};
            system->maxParticles = 18;
            system->startLifetime = engine::ParticleRange(0.35f, 0.6f);
            system->startSpeed = engine::ParticleRange(220.0f, 480.0f);
            system->startSize = engine::ParticleRange(26.0f, 44.0f);
            system->startColor = GameTheme().text.accent;
            system->shapeRadius = 20;
            system->randomSeed = 17;  // the same burst every time
            // Particles already in flight stay on their own path if the cell moves or scales.
            system->simulationSpace = engine::SimulationSpace::World;
            auto* renderer = root.AddComponent<engine::UiParticleRenderer>();
            renderer->system = system;
            // The image is drawn inside the fill function, so each run of it computes a new one.
            renderer->texture = SparkleImage();
        },
        [] { return std::make_unique<RectTransform>(); });
}

// The item's picture on a card; found or not, not clickable until the catalog allows it.
void FillItemCell(GameObject& root)
{
    auto* rect = static_cast<RectTransform*>(root.transform());
    // The layout groups that hold these cells do not control child size, so the size set here is
    // the one that shows.
    rect->SetSizeDelta({kCell, kCell});
    engine::UiImage* card = PanelFill(rect, UiLook::Card, true);
    auto* cell = root.AddComponent<UI_StorageObjectItem>();
    cell->ParentRect = rect;
    engine::UiImage* picture = PanelFill(PanelNode("SpriteImage", rect, {0, 0}, {kCell - 24, kCell - 24}), Color(1, 1, 1, 1));
    picture->preserveAspect = true;
    // Taps pass through the picture to the card, which is the graphic the button is built on.
    picture->raycastTarget = false;
    cell->SpriteImage = picture;
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* open = root.AddComponent<AnimUiPanelOpenable>();
    // The opening animation fades the whole cell through the canvas group. It leaves the object's
    // active state alone and does not reset the cell to zero when enabled, so a cell shows without
    // being animated first.
    open->canvasGroup = group;
    open->PanelRect = rect;
    open->Alpha = true;
    open->ResetToZeroOnEnabled = false;
    open->AutoEnableDisableObject = false;
    open->openTime = 0.3f;
    cell->AnimOpenable = open;
    auto* tap = root.AddComponent<UI_ItemOpenObjectButton>();
    tap->button = ThemeButton(root.AddComponent<engine::Button>(), card);
    // The button exists from the start but ignores taps until interaction is switched on through
    // buttonController.
    tap->button->SetInteractable(false);
    cell->buttonController = tap;
}

engine::Template ItemCellTemplate()
{
    return engine::Template("UI_StorageObjectItem", FillItemCell, [] { return std::make_unique<RectTransform>(); });
}

// A collection's reward row: a cell per reward kind in kind order, and the all-cleared mark.
UI_Collectibles_Price* RewardRow(RectTransform* parent, engine::Vector2 pos)
{
    RectTransform* row = PanelNode("Reward", parent, pos, {520, 100});
    auto* prices = row->gameObject()->AddComponent<UI_Collectibles_Price>();
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    prices->layoutGroup = layout;
    // The loop includes LegueUpDownStay and adds one cell per value, so a reward kind serves
    // directly as an index into Prices. This needs values that run from 0 without gaps; a kind
    // placed after that last one would get no cell.
    for (int k = 0; k <= static_cast<int>(LeaguePrices::LegueUpDownStay); ++k)
        prices->Prices.emplace_back(LeaguePriceCell(row, static_cast<LeaguePrices>(k)));
    RectTransform* cleared = PanelNode("AllCleared", row, {0, 0}, {90, 90});
    engine::UiImage* disc = PanelFill(cleared, Color(0.25f, 0.70f, 0.30f, 1));
    // A radius far above half of the 90 unit side rounds the square into a full circle.
    disc->box.cornerRadius = 999;
    PanelLabel(PanelNode("Check", cleared, {0, 0}, {90, 90}), 56, GameTheme().text.onDark)->SetText("\u2713");
    prices->AllClearedImage = cleared->gameObject();
    // Called once the cells exist, so a new row starts with no reward showing until one is chosen.
    prices->TurnOfAllPrices();
    return prices;
}

// A row of member cells that keeps them centred.
RectTransform* MembersRow(const std::string& name, RectTransform* parent, engine::Vector2 pos, float width)
{
    RectTransform* row = PanelNode(name, parent, pos, {width, kCell});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(kCellSpacing);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Cells keep their own size and are only positioned by the row, and they stay packed around
    // the middle because spare width is not shared out.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    return row;
}

// The catalog's collection: its name over its members and its reward.
void FillCollectionGroup(GameObject& root)
{
    auto* rect = static_cast<RectTransform*>(root.transform());
    rect->SetSizeDelta({940, 330});
    PanelFill(rect, UiLook::Card);
    auto* group = root.AddComponent<UI_CatalogCollectionGroup>();
    auto* canvas = root.AddComponent<engine::CanvasGroup>();
    auto* open = root.AddComponent<AnimUiPanelOpenable>();
    open->canvasGroup = canvas;
    open->PanelRect = rect;
    open->Alpha = true;
    // Same settings as the item cell: the group fades and scales without being switched off or
    // reset when enabled.
    open->ResetToZeroOnEnabled = false;
    open->AutoEnableDisableObject = false;
    group->OpenablePanel = open;
    RectTransform* name = PanelNode("GroupName", rect, {-170, 118}, {560, 70});
    group->GroupName_L = RuntimeLabel(name, 44, Ink());
    group->GroupName_L->thisText->SetAlignment(engine::TextAnchor::MiddleLeft);
    group->Prices = RewardRow(rect, {250, 118});
    // The row starts empty; this field is the parent under which member cells are to be placed.
    group->CollectionsItemsParent = MembersRow("Items", rect, {0, -40}, 900);
}

engine::Template CollectionGroupTemplate()
{
    return engine::Template("UI_CatalogCollectionGroup", FillCollectionGroup, [] { return std::make_unique<RectTransform>(); });
}

void FillRareItem(UI_Panel_FoundRareItem& panel, PanelFrame& frame)
{
    RectTransform* body = frame.body;
    const UiTheme& theme = GameTheme();
    panel.HeaderLabelText_L = RuntimeLabel(PanelNode("Header", body, {0, 420}, {560, 120}), 80, Ink());
    panel.FistLineText_L = RuntimeLabel(PanelNode("FirstLine", body, {0, 330}, {740, 80}), 50, Ink());
    // A warm glow behind the find.
    engine::UiImage* glow = PanelFill(PanelNode("Glow", body, {0, 40}, {470, 470}), Color(1.0f, 0.84f, 0.25f, 0.45f));
    glow->box.cornerRadius = 999;
    // The cell comes from the same builder as the catalog's, and is created after the glow so that
    // it is drawn over it.
    GameObject* cell = GameObject::Instantiate(ItemCellTemplate(), PanelNode("Item", body, {0, 40}, {kCell, kCell}));
    // Enlarged by scale, so its inner layout stays as built: 170 * 2.2 = 374, well inside the 470
    // wide glow.
    cell->transform()->SetLocalScale({2.2f, 2.2f, 1});
    panel.StorageObjectItem = cell->GetComponent<UI_StorageObjectItem>();
    RectTransform* plate = PanelNode("NamePlate", body, {0, -250}, {640, 100});
    PanelFill(plate, UiLook::Pill);
    panel.ItemNameText = RuntimeLabel(PanelNode("ItemName", plate, {0, 0}, {600, 90}), 54, theme.text.onDark);
    engine::Text* caption = nullptr;
    panel.ProgressButton = PanelButton(PanelNode("FoundRareOkButton", body, {0, -410}, {440, 130}), UiLook::ButtonPrimary, &caption);
    // PanelButton fills in the caption pointer, so it has to run before the localized label is
    // attached.
    auto* label = caption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    label->thisText = caption;
    panel.ButtonText_L = label;
}

// The panel's body follows its content: without the completed block it is
// shorter, and it grows back as the block grows in.
void FillShowCollection(UI_Panel_FoundRareItemShowCollection& panel, PanelFrame& frame)
{
    RectTransform* body = frame.body;
    const UiTheme& theme = GameTheme();
    // The column stacks the blocks in the order they are created below, which makes the order of
    // this code the order on screen. It uses their heights but does not change them, so the y
    // positions given to PanelNode for direct children have no lasting effect.
    auto* column = body->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({30, 30, 40, 50});
    column->SetSpacing(26);
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    column->SetChildControlSize(false, false);
    column->SetChildForceExpand(false, false);
    // With all five blocks the height is 80 + 110 + 220 + 500 + 130, plus four gaps of 26 and 90
    // of padding, which is 1234. The fitter applies that in place of the 1200 from the frame look.
    body->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::FitMode::PreferredSize);

    PanelsLabel(PanelNode("FirstLine", body, {0, 0}, {860, 80}), UIPanels::You_found_Collectible_item, 50, Ink());
    RectTransform* header = PanelNode("CollectionHeader", body, {0, 0}, {800, 110});
    PanelFill(header, UiLook::Pill);
    // This group serves as a heading, so just GroupName_L is assigned. The reward row, the
    // openable and the members' parent that FillCollectionGroup sets stay empty here; code that
    // handles both must allow for that.
    auto* group = header->gameObject()->AddComponent<UI_CatalogCollectionGroup>();
    group->GroupName_L = RuntimeLabel(PanelNode("GroupName", header, {0, 0}, {760, 100}), 64, theme.text.onDark);
    panel.catalogGroup = group;

    RectTransform* strip = PanelNode("Members", body, {0, 0}, {940, kCell + 50});
    PanelFill(strip, Color(0.92f, 0.87f, 0.78f, 1));  // a shade under the panel, behind the cells
    // Five members fit: 5 * 170 + 4 * 16 = 914 of 920.
    panel.ScrollListParent = MembersRow("ScrollListParent", strip, {0, 0}, 920);

    // The block covers -90 to 250 and the button -250 to -120, so together they fill the 500 high
    // root exactly, with 30 between them.
    RectTransform* completedRoot = PanelNode("CollectionCompleted", body, {0, 0}, {940, 500});
    auto* completed = completedRoot->gameObject()->AddComponent<UI_CollectionCompleted>();
    RectTransform* block = PanelNode("Block", completedRoot, {0, 80}, {820, 340});
    PanelFill(block, UiLook::Card);
    // The card alone is the animated parent, separate from the root that also holds the claim
    // button.
    completed->parent = block;
    completed->CompletedText_L = RuntimeLabel(PanelNode("Completed", block, {0, 100}, {760, 100}), 66, Color(0.20f, 0.55f, 0.25f, 1));
    // This text and the two below are the same for every collection, so their keys are set here;
    // the group's name is left for the panel to supply.
    completed->CompletedText_L->Initialize(LocalizationEnumClass::Create(LocalizationGroup::UIPanels, static_cast<int>(UIPanels::CollectionComplete)));
    completed->PriceText_L = RuntimeLabel(PanelNode("Prize", block, {0, 15}, {600, 70}), 46, Ink());
    completed->PriceText_L->Initialize(LocalizationEnumClass::Create(LocalizationGroup::UIPanels, static_cast<int>(UIPanels::Prioce)));
    completed->collectiblePrice = RewardRow(block, {0, -90});
    engine::Text* claimCaption = nullptr;
    completed->ClaimButton = PanelButton(PanelNode("CollectionClaimButton", completedRoot, {0, -185}, {440, 130}), UiLook::ButtonPrimary, &claimCaption);
    // The label needs its text component before Initialize, which gives it the key to show there.
    claimCaption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>()->thisText = claimCaption;
    claimCaption->gameObject()->GetComponent<LocalizedTextmeshProInRuntime>()->Initialize(
        LocalizationEnumClass::Create(LocalizationGroup::Scene_Garage_UI, static_cast<int>(Scene_Garage_UI::Claim)));
    panel.CollectionCompleted = completed;

    RectTransform* okRoot = PanelNode("CollectionOkButton", body, {0, 0}, {440, 130});
    auto* ok = okRoot->gameObject()->AddComponent<UI_Button_Controller>();
    engine::Text* okCaption = nullptr;
    ok->Button = PanelButton(okRoot, UiLook::ButtonPrimary, &okCaption);
    okCaption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>()->thisText = okCaption;
    okCaption->gameObject()->GetComponent<LocalizedTextmeshProInRuntime>()->Initialize(
        LocalizationEnumClass::Create(LocalizationGroup::Shared_Text, static_cast<int>(LocalizatianSharedTextEnums::TextOK)));
    ok->MiddleButtonText = okCaption;
    panel.OkButton = ok;
    // The same button is reachable through the controller and through ProgressButton, so a
    // listener on either one hears the same tap.
    panel.ProgressButton = ok->Button;
    // Inner layouts come before the column around them, so a pass through the list in order
    // settles the members and rewards first. A layout added to this panel should keep to that
    // order.
    panel.myLayoutList = {engine::Ref<engine::LayoutGroup>(panel.ScrollListParent->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()),
                          engine::Ref<engine::LayoutGroup>(completed->collectiblePrice->layoutGroup.get()), engine::Ref<engine::LayoutGroup>(column)};
}
} // namespace

void FillItemManager(ItemManager& items)
{
    items.CatalogItemTemplate = ItemCellTemplate();
    // Both fields hold the same template, so a change to the item cell reaches the garage findings
    // and the catalog alike.
    items.GarageFindingsItemTemplate = items.CatalogItemTemplate;
    items.CatalogCollectibleTemplate = CollectionGroupTemplate();
    items.ParticlesTemplate = UnlockParticlesTemplate();
    // Drawn once here and shared by pointer, so cells that show the padlock do not draw their own.
    items.empthySlotSprite = EmptySlotSprite();
}

void RegisterRarePanels()
{
    PanelFrameLook rare;
    rare.bodySize = {860, 1100};
    RegisterPanelTemplate(GenericPanelType::FoundRareItem,
                          MakePanelTemplate<UI_Panel_FoundRareItem>("UI_Panel_FoundRareItem", rare, FillRareItem));
    // The height is just a starting value, since FillShowCollection fits the body to its content;
    // the width of 1000 stays.
    PanelFrameLook collection;
    collection.bodySize = {1000, 1200};
    collection.withCloseButton = false;  // Claim pays, OK goes on: nothing else ends it
    RegisterPanelTemplate(GenericPanelType::FoundRareItemShowCollection,
                          MakePanelTemplate<UI_Panel_FoundRareItemShowCollection>("UI_Panel_FoundRareItemShowCollection",
                                                                                  collection, FillShowCollection));
}
