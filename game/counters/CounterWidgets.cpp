/*
 * Assembles the on-screen counters from panel nodes. Money, diamonds and energy share one pill
 * builder and differ in controller type, sign and badge look; the level bar is laid out separately
 * around a slider. Both builders switch the root off before adding the controller and on again
 * once its labels and pop animation are assigned, because a controller connects as soon as it is
 * enabled. The returned pointers are components living on the built nodes, so they last only as
 * long as those nodes.
 */
#include "game/counters/CounterWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/counters/LevelUpController.h"
#include "game/counters/DiamondsController.h"
#include "game/counters/EnergyController.h"
#include "game/counters/MoneyController.h"
#include "game/ui/AnimUiPanelOpenable.h"
#include "game/ui/UI_PanelTemplates.h"

namespace {
engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    return PanelNode(name, parent, pos, size);
}

// A node with a surface of the theme that lets taps through.
engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, UiLook look)
{
    engine::RectTransform* rect = PanelNode(name, parent, pos, size);
    PanelFill(rect, look);
    return rect;
}

engine::Color OnDark() { return GameTheme().text.onDark; }

// The pill, its sign at the left and the number's label; the counter pops on a change.
template <typename Controller>
Controller* BuildPill(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                      const char* sign, UiLook badgeLook)
{
    engine::RectTransform* pill = Node(name, parent, pos, size, UiLook::Pill);
    pill->gameObject()->SetActive(false);  // connects once its label is there
    auto* controller = pill->gameObject()->AddComponent<Controller>();
    // Positions count from the pill's centre. For a 300 by 90 pill the badge is 74 wide and its
    // centre lies at -150 + 8 + 37 = -105, leaving 8 units at the left end.
    const float badge = size.y - 16;
    engine::RectTransform* icon = Node("Icon", pill, {-size.x / 2 + 8 + badge / 2, 0}, {badge, badge}, badgeLook);
    PanelLabel(Node("Sign", icon, {0, 0}, {badge, badge}), badge * 0.6f, OnDark())->SetText(sign);
    // The buy-more "+" at the right end opens the store on this counter's kind.
    const float plus = size.y - 24;
    // In the same pill the "+" is 66 wide with its centre at 150 - 10 - 33 = 107, so it ends 10
    // units before the edge. The joined name is a temporary, which lives until this call is done.
    engine::RectTransform* more = Node((std::string(name) + "BuyMore").c_str(), pill, {size.x / 2 - 10 - plus / 2, 0}, {plus, plus});
    controller->BuyMoreButton = PanelButton(more, UiLook::ButtonPrimary);
    // Half the side as corner radius makes the square button round. The image looked up here comes
    // with PanelButton, so that call has to stay first.
    more->GetComponent<engine::UiImage>()->box.cornerRadius = plus / 2;
    PanelLabel(Node("Plus", more, {0, 2}, {plus, plus}), plus * 0.8f, OnDark())->SetText("+");
    // The number takes the room between badge and "+": in the 300 by 90 pill it is 130 wide around
    // x = 5, from -60 to 70, while the badge ends at -68 and the "+" begins at 74. Changing either
    // margin above means adjusting this line too.
    engine::RectTransform* number = Node("Value", pill, {badge / 2 - plus / 2 + 1, 0}, {size.x - badge - plus - 30, size.y});
    controller->TextMeshProField = PanelLabel(number, size.y * 0.5f, OnDark());
    controller->TextMeshProField->SetWrap(false);
    controller->TextMeshProField->SetAutoSize(true, size.y * 0.25f, size.y * 0.5f);  // big numbers shrink, never wrap
    auto* pop = pill->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = pill;
    pop->AutoEnableDisableObject = false;
    pop->ResetToZeroOnEnabled = false;  // always on screen; it only pops on a change
    controller->PanelAnim = pop;
    pill->gameObject()->SetActive(true);
    return controller;
}
} // namespace

MoneyController* BuildMoneyCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    return BuildPill<MoneyController>("Money", parent, pos, size, "$", UiLook::BadgeMoney);
}

DiamondsController* BuildDiamondsCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    return BuildPill<DiamondsController>("Diamonds", parent, pos, size, "\u25C6", UiLook::BadgeDiamonds);
}

EnergyController* BuildEnergyCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    return BuildPill<EnergyController>("Energy", parent, pos, size, "\u26A1", UiLook::BadgeEnergy);
}

LevelUpController* BuildLevelBar(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    engine::RectTransform* root = Node("LevelBar", parent, pos, size, UiLook::Pill);
    root->gameObject()->SetActive(false);
    auto* bar = root->gameObject()->AddComponent<LevelUpController>();
    const float badge = size.y - 16;
    engine::RectTransform* level = Node("Level", root, {-size.x / 2 + 8 + badge / 2, 0}, {badge, badge}, UiLook::BadgeLevel);
    bar->CurrentLevelText = PanelLabel(Node("LevelText", level, {0, 0}, {badge, badge}), badge * 0.55f, OnDark());

    // For the default 420 by 90 bar the badge is 74 and the track 314 wide, centred at 41. It runs
    // from -116 to 198, which leaves 12 units both after the badge and before the right end.
    const engine::Vector2 track{size.x - badge - 32, size.y * 0.55f};
    engine::RectTransform* back = Node("Progress", root, {badge / 2 + 4, 0}, track, UiLook::Inset);
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    engine::RectTransform* fill = Node("Fill", back, {0, 0}, {0, 0}, UiLook::BarLevel);
    // Anchors on opposite corners together with the zero size stretch the fill over the whole
    // track; the slider then resizes it through fillRect to show its value.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    slider->fillRect = fill;
    // The bar only displays progress, so the player can't drag it. The starting zero is set
    // without raising a change event.
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0);
    bar->LevelUpProgressSlider = slider;
    // Made after the fill under the same parent, so the points text is drawn on top of it.
    bar->TextMeshProField = PanelLabel(Node("Points", back, {0, 0}, track), track.y * 0.7f, OnDark());
    bar->TextMeshProField->SetWrap(false);
    bar->TextMeshProField->SetAutoSize(true, track.y * 0.35f, track.y * 0.7f);  // big numbers shrink, never wrap

    auto* pop = root->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = root;
    pop->AutoEnableDisableObject = false;
    pop->ResetToZeroOnEnabled = false;
    bar->popPanelAnim = pop;
    root->gameObject()->SetActive(true);
    return bar;
}
