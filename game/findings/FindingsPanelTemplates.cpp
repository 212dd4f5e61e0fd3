/*
 * Builds the findings panel and its item cell in code. Fill functions lay out nodes under a root,
 * add the components and store pointers to them in the fields of the panel or cell.
 * MakeFindingsPanelTemplate wraps FillFindings in a template, which RegisterFindingsPanels files
 * under the Findings type. The cell has a template of its own, since the list's content starts
 * empty here.
 */
#include "game/findings/FindingsPanelTemplates.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/findings/FindingsPanelManager.h"
#include "game/findings/UI_Panel_Findings.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::GameObject;
using engine::RectTransform;

namespace {
// The list's width beside the boxes and alone, in the portrait panel.
constexpr float kListBesideBoxes = 520;
// The narrow width fills the row exactly: 520 for the list, 60 for the arrow, 300 for the boxes
// and two gaps of 30 make 940. Alone, 920 leaves 20 of the row free. Changing one of these widths
// means checking the sum again.
constexpr float kListAlone = 920;
constexpr int kBoxes = 6;

LocalizedTextmeshProInRuntime* RuntimeLabel(RectTransform* rect, float size, engine::Color color)
{
    return PanelRuntimeLabel(rect, size, color, 24);
}

// Gives a child of the row the preferred width its layout group reads; the element is returned so
// that the width can be changed later.
engine::LayoutElement* Column(RectTransform* rect, float width)
{
    auto* element = rect->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(width);
    return element;
}

// The item's picture over its "$" price.
void FillCell(GameObject& root)
{
    auto* rect = static_cast<RectTransform*>(root.transform());
    // Must match the cell size of the grid in FillFindings, which imposes its own size on its
    // children.
    rect->SetSizeDelta({200, 230});
    engine::UiImage* card = PanelFill(rect, UiLook::Card, true);
    auto* cell = root.AddComponent<UI_FindingsItem>();
    cell->ObjectImage = PanelFill(PanelNode("ObjectImage", rect, {0, 22}, {160, 160}), engine::Color(1, 1, 1, 1));
    cell->ObjectPriceText = PanelLabel(PanelNode("Price", rect, {0, -85}, {190, 50}), 40, GameTheme().text.ink);
    cell->ObjectButton = ThemeButton(root.AddComponent<engine::Button>(), card);
    cell->ObjectButton->SetEnabled(false);  // only the pawn-shop mode takes taps
}

void FillBox(RectTransform* box)
{
    engine::UiImage* background = PanelFill(box, UiLook::ButtonPlain, true);
    auto* take = box->gameObject()->AddComponent<UI_FindingItemsTakeToPawnShop>();
    take->ObjectButton = ThemeButton(box->gameObject()->AddComponent<engine::Button>(), background);
    RectTransform* item = PanelNode("PawnShopItem", box, {0, 0}, {280, 130});
    PanelFill(item, UiLook::Card);
    auto* shown = item->gameObject()->AddComponent<UI_ItemImageWithTextForPAwnShop>();
    shown->ObjectImage = PanelFill(PanelNode("ObjectImage", item, {-70, 0}, {110, 110}), engine::Color(1, 1, 1, 1));
    shown->ObjectPriceText = PanelLabel(PanelNode("Price", item, {60, 0}, {150, 60}), 40, GameTheme().text.ink);
    take->PawnShopItem = shown;
    RectTransform* line = PanelNode("Separator", box, {0, -68}, {260, 4});
    PanelFill(line, GameTheme().text.accent);
    take->Separators.push_back(line->gameObject());
    // Comes last, when the button, the item display and the separator are all assigned.
    take->DisableObject();
}

void FillFindings(UI_Panel_Findings& panel, PanelFrame& frame)
{
    RectTransform* body = frame.body;
    const UiTheme& theme = GameTheme();
    panel.HeaderText_L = RuntimeLabel(PanelNode("Header", body, {0, 740}, {900, 110}), 64, theme.text.ink);
    panel.ListWidthWithPawnShop = kListBesideBoxes;
    panel.ListWidthAlone = kListAlone;

    RectTransform* row = PanelNode("Row", body, {0, 50}, {940, 1180});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Both sizes are controlled by the layout, so a child's width comes from its LayoutElement and
    // not from the size given to PanelNode. Forced expansion is vertical alone: columns get the
    // full height, but spare width is not shared out.
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(false, true);

    RectTransform* list = PanelNode("FindsPanel", row, {0, 0}, {kListAlone, 1180});
    PanelFill(list, engine::Color(0.92f, 0.87f, 0.78f, 1));  // a shade under the panel, behind the cards
    // The panel receives this element along with the two list widths, so it can resize the list
    // without rebuilding the row.
    panel.FindsPanel = Column(list, kListAlone);
    auto* scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    list->gameObject()->AddComponent<engine::RectMask>();
    RectTransform* content = PanelNode("FindingsParent", list, {0, 0}, {0, 0});
    // Anchored along the top edge with the pivot at the top, the content takes the list's width
    // and grows downward, so the first row of cells starts at the top.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // At 920 wide the padding leaves 880, enough for four columns (4 * 200 + 3 * 20 = 860). At 520
    // it leaves 480, enough for two (420).
    grid->SetCellSize({200, 230});
    grid->SetSpacing({20, 20});
    grid->SetPadding({20, 20, 20, 20});
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The scroll range follows the number of rows: three rows need 3 * 230 + 2 * 20 + 40 = 770.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::FitMode::PreferredSize);
    scroll->content = content;
    panel.scrollRect = scroll;
    panel.FindingsParent = content;

    RectTransform* arrow = PanelNode("DivisionArrow", row, {0, 0}, {60, 1180});
    Column(arrow, 60);
    PanelLabel(PanelNode("Arrow", arrow, {0, 0}, {60, 120}), 80, theme.text.accent)->SetText("\u25B6");
    panel.DivisionArrow = arrow;

    RectTransform* boxes = PanelNode("TakeToPawnshopParent", row, {0, 0}, {300, 1180});
    Column(boxes, 300);
    for (int i = 0; i < kBoxes; ++i) {
        // Boxes are placed by hand from top to bottom, at 480, 288, 96, -96, -288 and -480. The
        // step of 192 over a height of 160 leaves gaps of 32, and AllPossibleBoxes keeps this
        // order.
        RectTransform* box = PanelNode("Box", boxes, {0, 480.0f - 192.0f * static_cast<float>(i)}, {290, 160});
        FillBox(box);
        panel.AllPossibleBoxes.push_back(box->gameObject()->GetComponent<UI_FindingItemsTakeToPawnShop>());
    }
    panel.TakeToPawnshopParent = boxes;

    panel.FinalPriceText_L = RuntimeLabel(PanelNode("FinalPrice", body, {0, -600}, {900, 70}), 52, theme.text.ink);
    panel.ValueText_L = RuntimeLabel(PanelNode("BoxedValue", body, {0, -670}, {900, 60}), 44, theme.text.ink);
    RectTransform* button = PanelNode("ProgressButton", body, {0, -770}, {560, 130});
    engine::Text* caption = nullptr;
    panel.ProgressButton = PanelButton(button, UiLook::ButtonPrimary, &caption);
    // The caption is made by PanelButton, so the localized label can be attached only after that
    // call.
    auto* label = caption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    label->thisText = caption;
    panel.ButtonText_L = label;
}
} // namespace

engine::Template MakeFindingsCellTemplate()
{
    // FillCell casts the root's transform to RectTransform, so the factory has to supply that
    // type.
    return engine::Template("UI_FindingsItem", FillCell, [] { return std::make_unique<RectTransform>(); });
}

engine::Template MakeFindingsPanelTemplate()
{
    PanelFrameLook look;
    look.bodySize = {1000, 1700};
    look.withCloseButton = false;  // only the button ends it: it pays, boxes and records
    return MakePanelTemplate<UI_Panel_Findings>("UI_Panel_Findings", look, FillFindings);
}

void RegisterFindingsPanels() { RegisterPanelTemplate(GenericPanelType::Findings, MakeFindingsPanelTemplate()); }
