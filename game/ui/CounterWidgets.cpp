/*
 * Builds the money, diamonds and energy counters and the level bar entirely in code. The three
 * counters share one template and differ in controller type, name, sign and colour; the level bar
 * has its own builder because it adds a slider and a second label. Each builder keeps its root
 * inactive while it adds components and fills in their references, then activates it and returns
 * the controller. Sizes and offsets derive from the size passed in, so a widget scales with its
 * height and width.
 */
#include "game/ui/CounterWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/LevelUpController.h"
#include "game/counters/DiamondsController.h"
#include "game/counters/EnergyController.h"
#include "game/counters/MoneyController.h"
#include "game/ui/AnimUiPanelOpenable.h"
#include "game/ui/UI_PanelTemplates.h"

namespace {
const engine::Color PillColour(0.10f, 0.11f, 0.13f, 0.85f);

// A node with a plain colour that lets taps through (none when clear).
engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                            engine::Color color = engine::Color(0, 0, 0, 0))
{
    engine::RectTransform* rect = PanelNode(name, parent, pos, size);
    // Only alpha decides: the default colour leaves a bare node for holding a label or placing
    // children.
    if (color.a > 0) PanelFill(rect, color);
    return rect;
}

// The pill, its sign at the left and the number's label; the counter pops on a change.
template <typename Controller>
Controller* BuildPill(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                      const char* sign, engine::Color signColour)
{
    engine::RectTransform* pill = Node(name, parent, pos, size, PillColour);
    pill->gameObject()->SetActive(false);  // connects once its label is there
    // A controller type used here must offer TextMeshProField and PanelAnim.
    auto* controller = pill->gameObject()->AddComponent<Controller>();
    // Leaves 8 units above and below the badge, so the height must exceed 16.
    const float badge = size.y - 16;
    // Offsets count from the pill's centre. For a 200 by 60 pill the badge is 44 wide and sits at
    // -100 + 8 + 22 = -70, which leaves 8 units to the left edge.
    engine::RectTransform* icon = Node("Icon", pill, {-size.x / 2 + 8 + badge / 2, 0}, {badge, badge}, signColour);
    PanelLabel(Node("Sign", icon, {0, 0}, {badge, badge}), badge * 0.7f, engine::Color(1, 1, 1, 1))->SetText(sign);
    // In the same 200 by 60 pill the number is 200 - 44 - 24 = 132 wide and centred at 26. It
    // spans -40 to 92, 8 units clear of both the badge and the right edge.
    engine::RectTransform* number = Node("Value", pill, {badge / 2 + 4, 0}, {size.x - badge - 24, size.y});
    controller->TextMeshProField = PanelLabel(number, size.y * 0.5f, engine::Color(1, 1, 1, 1));
    controller->TextMeshProField->SetWrap(false);
    controller->TextMeshProField->SetAutoSize(true, size.y * 0.25f, size.y * 0.5f);  // big numbers shrink, never wrap
    auto* pop = pill->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = pill;
    pop->AutoEnableDisableObject = false;
    pop->ResetToZeroOnEnabled = false;  // always on screen; it only pops on a change
    controller->PanelAnim = pop;
    // The animator's flags must be set by now: with its default, the enable handler would scale
    // the pill to zero.
    pill->gameObject()->SetActive(true);
    return controller;
}
} // namespace

MoneyController* BuildMoneyCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    return BuildPill<MoneyController>("Money", parent, pos, size, "$", engine::Color(0.85f, 0.65f, 0.10f, 1));
}

DiamondsController* BuildDiamondsCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    return BuildPill<DiamondsController>("Diamonds", parent, pos, size, "\u25C6", engine::Color(0.20f, 0.55f, 0.90f, 1));
}

EnergyController* BuildEnergyCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    return BuildPill<EnergyController>("Energy", parent, pos, size, "\u26A1", engine::Color(0.30f, 0.70f, 0.25f, 1));
}

LevelUpController* BuildLevelBar(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    engine::RectTransform* root = Node("LevelBar", parent, pos, size, PillColour);
    root->gameObject()->SetActive(false);
    auto* bar = root->gameObject()->AddComponent<LevelUpController>();
    const float badge = size.y - 16;
    engine::RectTransform* level = Node("Level", root, {-size.x / 2 + 8 + badge / 2, 0}, {badge, badge},
                                        engine::Color(0.55f, 0.30f, 0.75f, 1));
    bar->CurrentLevelText = PanelLabel(Node("LevelText", level, {0, 0}, {badge, badge}), badge * 0.55f, engine::Color(1, 1, 1, 1));

    // For a 300 by 60 bar the badge is 44, so the track is 300 - 44 - 32 = 224 wide and 33 high.
    // Centred at 26, it leaves 12 units to the badge and to the right edge.
    const engine::Vector2 track{size.x - badge - 32, size.y * 0.55f};
    engine::RectTransform* back = Node("Progress", root, {badge / 2 + 4, 0}, track, engine::Color(0.25f, 0.25f, 0.28f, 1));
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    engine::RectTransform* fill = Node("Fill", back, {0, 0}, {0, 0}, engine::Color(0.55f, 0.30f, 0.75f, 1));
    // The fill has no size of its own; anchors at opposite corners stretch it over the track.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    slider->fillRect = fill;
    // The slider only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    // Sets the starting value without calling any change listeners.
    slider->SetValueWithoutNotify(0);
    bar->LevelUpProgressSlider = slider;
    bar->TextMeshProField = PanelLabel(Node("Points", back, {0, 0}, track), track.y * 0.7f, engine::Color(1, 1, 1, 1));

    auto* pop = root->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = root;
    pop->AutoEnableDisableObject = false;
    // The bar is always on screen, so enabling it must not scale it to nothing.
    pop->ResetToZeroOnEnabled = false;
    bar->popPanelAnim = pop;
    root->gameObject()->SetActive(true);
    return bar;
}
