/*
 * Builds in code the widgets of a garage visit's HUD, its gain-or-loss card and its result panel,
 * and hooks them into the visit. Small helpers make a node, a caption, a bar or an OK button;
 * three larger builders place these under one content node and store pointers to them in the panel
 * components. BuildGarageResultUI runs the three builders and returns the panels.
 * InstallResultScreens then puts a wrapper holding the HUD and the result panel in front of the
 * visit's present screens, so building has to come before installing.
 */
#include "game/result/GarageResultUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/auction/GamePlayManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/counters/CounterWidgets.h"
#include "game/result/GarageResultScreens.h"
#include "game/storage/UI_StorageValuePanel.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

namespace {
// A node, with a plain colour that catches taps unless clear.
engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                            engine::Color color = engine::Color(0, 0, 0, 0))
{
    engine::RectTransform* rect = PanelNode(name, parent, pos, size);
    // The default colour has alpha 0, so a plain node gets no fill. Callers that read a UiImage
    // back from their node pass an opaque colour or a look.
    if (color.a > 0) PanelFill(rect, color, true);
    return rect;
}

// A node with a surface of the theme that catches taps.
engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, UiLook look)
{
    engine::RectTransform* rect = PanelNode(name, parent, pos, size);
    PanelFill(rect, look, true);
    return rect;
}

engine::Text* Label(engine::RectTransform* rect, float size) { return PanelLabel(rect, size, GameTheme().text.ink); }

engine::Slider* Bar(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size, UiLook fill)
{
    engine::RectTransform* rect = Node(name, parent, pos, size, UiLook::Inset);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    // The fill has no size of its own: with its anchors at (0,0) and (1,1) it stretches over the
    // whole bar, and the slider then narrows it to its value.
    engine::RectTransform* f = Node("Fill", rect, {0, 0}, {0, 0}, fill);
    f->SetAnchorMin({0, 0});
    f->SetAnchorMax({1, 1});
    slider->fillRect = f;
    slider->SetValueWithoutNotify(0);
    return slider;
}

// The primary button with the shared "OK" caption.
engine::Button* OkButton(const char* name, engine::RectTransform* parent, engine::Vector2 pos, engine::Vector2 size)
{
    engine::RectTransform* ok = Node(name, parent, pos, size, UiLook::ButtonPrimary);
    // The button is themed with the image that Node's surface put on the same object, so the node
    // needs a look.
    engine::Button* button = ThemeButton(ok->gameObject()->AddComponent<engine::Button>(), ok->gameObject()->GetComponent<engine::UiImage>());
    // The caption is 20 smaller than the button both ways: a 400 by 150 button leaves 380 by 130.
    engine::RectTransform* okCaption = Node("Text", ok, {0, 0}, size - engine::Vector2(20, 20));
    // Label comes first because the Text it makes is read back for thisText below; Initialize
    // comes last, once there is a text to write to.
    Label(okCaption, 60)->color = GameTheme().text.onDark;
    auto* okLabel = okCaption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    okLabel->thisText = okCaption->gameObject()->GetComponent<engine::Text>();
    okLabel->Initialize(std::make_shared<LocalizationSharedText>(LocalizatianSharedTextEnums::TextOK));
    return button;
}

// Bidding money, diamonds, result money and level bar each get a node and a canvas group of their
// own, so that one can be faded without the others.
UI_GeneralUI* BuildHud(engine::RectTransform* content)
{
    engine::RectTransform* root = Node("GeneralUI", content, {0, 0}, {1080, 1920});
    auto* hud = root->gameObject()->AddComponent<UI_GeneralUI>();
    // The money the player bids with sits just above the bidding buttons; the diamonds and the
    // level bar come in the strip above the result screen, where the rewards fly to.
    engine::RectTransform* main = Node("MainPart", root, {0, -640}, {1080, 110});
    hud->PartialMainUICanvasGroup = main->gameObject()->AddComponent<engine::CanvasGroup>();
    BuildMoneyCounter(main, {-340, 0});
    // The strip's three nodes share y 905 without overlapping: diamonds span x -510 to -250, money
    // -220 to 10, the level bar 60 to 490. Being 90 high, they begin at y 860, just clear of the
    // result body, whose top is at 850.
    engine::RectTransform* diamonds = Node("Diamonds", root, {-380, 905}, {260, 90});
    hud->diamondsCanvasGroup = diamonds->gameObject()->AddComponent<engine::CanvasGroup>();
    BuildDiamondsCounter(diamonds, {0, 0});
    // The money counter the result screen's coins fly to: the one above the bidding buttons lies
    // under the result panel then.
    engine::RectTransform* money = Node("ResultMoney", root, {-105, 905}, {230, 90});
    hud->ResultMoneyCanvasGroup = money->gameObject()->AddComponent<engine::CanvasGroup>();
    BuildMoneyCounter(money, {0, 0}, {230, 90});
    engine::RectTransform* levelUp = Node("LevelUp", root, {275, 905}, {430, 90});
    hud->LevelUpCanvasGroup = levelUp->gameObject()->AddComponent<engine::CanvasGroup>();
    BuildLevelBar(levelUp, {0, 0}, {430, 90});
    // The badge shares the bidding money's row, on the right, at x 280 to 480.
    engine::RectTransform* badge = Node("StorageIndexPanel", root, {380, -640}, {200, 100}, UiLook::Pill);
    hud->StorageIndexPanel = badge->gameObject()->AddComponent<AnimUiPanelOpenable>();
    hud->StorageIndexPanel->PanelRect = badge;
    hud->StorageIndexPanel->AutoEnableDisableObject = false;
    hud->StorageIndexText = Label(Node("StorageIndexText", badge, {0, 0}, {190, 90}), 56);
    hud->StorageIndexText->color = GameTheme().text.onDark;
    return hud;
}

UI_ResultPanel* BuildResult(engine::RectTransform* content)
{
    engine::RectTransform* root = Node("UI_ResultPanel", content, {0, 0}, {1080, 1920});
    // The root starts inactive, so nothing of the panel shows until it is activated.
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<UI_ResultPanel>();
    auto* open = root->gameObject()->AddComponent<AnimUIPanelOpenableBG>();
    open->myCanvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* body = Node("Body", root, {0, 0}, {980, 1700}, UiLook::PanelBody);
    open->PanelRect = body;
    panel->OpenablePanel = open;
    for (int k = 0; k < 4; ++k) {
        // Row centres fall at y 640, 410, 180 and -50. Rows are 200 high, which leaves gaps of 30,
        // and the last ends at -150, above the goal card's top at -230. A fifth row or a larger
        // step would run into that card.
        engine::RectTransform* row = Node("Row", body, {0, 640.0f - 230.0f * static_cast<float>(k)}, {900, 200}, UiLook::Card);
        auto* r = row->gameObject()->AddComponent<UI_PlayerResult>();
        r->RatingsText = Label(Node("Rating", row, {-390, 0}, {100, 100}), 56);
        r->PlayerImage = Node("Picture", row, {-260, 0}, {150, 150}, engine::Color(0.6f, 0.6f, 0.7f, 1))
                             ->gameObject()->GetComponent<engine::UiImage>();
        // Made after the picture and placed on its upper edge: the crown spans y 65 to 115, while
        // the picture ends at 75 and the card at 100.
        r->CrownObject = Node("Crown", row, {-260, 90}, {80, 50}, UiLook::BadgeMoney);
        r->LuckySpinObject = Node("LuckySpin", row, {390, 60}, {80, 80}, UiLook::BadgeLevel);
        // The bidder's name over his money and bar.
        r->NameText = Label(Node("Name", row, {120, 62}, {560, 56}), 40);
        r->NameText->SetAlignment(engine::TextAnchor::MiddleLeft);
        OneLineName(r->NameText.get());
        engine::RectTransform* money = Node("Money", row, {120, 6}, {560, 62});
        // Label has to run before thisText is read below, since it supplies the Text.
        Label(money, 48);
        r->ProgressText_L = money->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
        r->ProgressText_L->thisText = money->gameObject()->GetComponent<engine::Text>();
        r->ProgressSlider = Bar("ProgressSlider", row, {120, -58}, {560, 44}, UiLook::BarProgress);
        // This slider sits on the row itself and gets no fillRect here, so it draws no bar of its
        // own; it starts at 0.5.
        r->LuckySpinGoalSlider = row->gameObject()->AddComponent<engine::Slider>();
        r->LuckySpinGoalSlider->SetValueWithoutNotify(0.5f);
        r->particles = Node("Particles", row, {0, 0}, {10, 10})->gameObject();
        r->particles->SetActive(false);
        // Rows are stored from top to bottom, so index 0 is the top one.
        panel->myPlayersResult.push_back(r);
    }
    engine::RectTransform* goal = Node("StorageResult", body, {0, -380}, {900, 300}, UiLook::Card);
    auto* g = goal->gameObject()->AddComponent<UI_StorageResult>();
    engine::RectTransform* sentence = Node("MainText", goal, {0, 90}, {860, 90});
    Label(sentence, 44);
    g->MainText_L = sentence->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    g->MainText_L->thisText = sentence->gameObject()->GetComponent<engine::Text>();
    engine::RectTransform* opponent = Node("Opponent", goal, {-360, -40}, {120, 120}, engine::Color(0.6f, 0.5f, 0.5f, 1));
    // The panel keeps the frame as well as the picture inside it, so hiding the frame's object
    // hides both.
    g->GoalOpponentImageParent = opponent->gameObject();
    g->GoalOpponentImage = Node("OpponentImage", opponent, {0, 0}, {110, 110}, engine::Color(1, 1, 1, 1))
                               ->gameObject()->GetComponent<engine::UiImage>();
    g->ProgressSlider = Bar("GoalSlider", goal, {60, -40}, {600, 60}, UiLook::BarGoal);
    // Same place and size as the bar, and made after it, so the text lies over the fill.
    g->SliderText = Label(Node("SliderText", goal, {60, -40}, {600, 60}), 40);
    g->SliderText->color = GameTheme().text.onDark;
    g->particles = Node("Particles", goal, {0, 0}, {10, 10})->gameObject();
    g->particles->SetActive(false);
    panel->storageResult = g;
    panel->OkButton = OkButton("OkButton", body, {0, -700}, {400, 150});

    return panel;
}
// A collected unit's gain or loss: a card over the garage with its heading,
// the amount and the OK button, which grows in once the amount has counted up.
UI_StorageValuePanel* BuildStorageValue(engine::RectTransform* content)
{
    engine::RectTransform* root = Node("UI_StorageValuePanel", content, {0, 0}, {1080, 1920});
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<UI_StorageValuePanel>();
    // The card has two separate animations: this one opens the whole body, and the pop added
    // further down works on the amount's box alone.
    auto* open = root->gameObject()->AddComponent<AnimUIPanelOpenableBG>();
    open->myCanvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* body = Node("Body", root, {0, 150}, {760, 560}, UiLook::PanelBody);
    open->PanelRect = body;
    panel->UiAnim = open;
    engine::RectTransform* heading = Node("Heading", body, {0, 190}, {680, 110});
    auto* title = heading->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    title->thisText = Label(heading, 64);
    // The key is passed as a plain int, so the group and the enum must belong together; the cast
    // would accept a value from another enum.
    title->Localization = LocalizationEnumClass::Create(LocalizationGroup::Scene_Garage_UI, static_cast<int>(Scene_Garage_UI::Profit));
    engine::RectTransform* amount = Node("TextValue", body, {0, 30}, {680, 170}, UiLook::Inset);
    panel->TextValue = Label(Node("Text", amount, {0, 0}, {660, 160}), 120);
    // The amount's box keeps its text centred while the count changes its width.
    auto* layout = amount->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With size control and expansion off, the layout only positions the text, which keeps its own
    // size instead of being stretched to the box.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    panel->myLayout = layout;
    panel->TextValue->color = GameTheme().text.onDark;
    auto* pop = amount->gameObject()->AddComponent<AnimUiPanelOpenable>();
    pop->PanelRect = amount;
    pop->AutoEnableDisableObject = false;
    pop->ResetToZeroOnEnabled = false;
    panel->TextAnimPop = pop;
    panel->OkButton = OkButton("ValueOkButton", body, {0, -170}, {380, 140});  // named apart from the result's OK
    return panel;
}
} // namespace

// Leaves luckySpinMgr unset: a caller that has a spin manager must fill it in before
// InstallResultScreens, which copies it.
GarageResultUI BuildGarageResultUI(engine::RectTransform* content)
{
    GarageResultUI ui;
    ui.GeneralUI = BuildHud(content);
    ui.StorageValuePanel = BuildStorageValue(content);
    // Built last, so that the result panel lies over the HUD.
    ui.resultPanel = BuildResult(content);
    return ui;
}

// Wraps whatever screens the visit has at this moment, so screens meant to stay reachable must be
// installed earlier; assigning visit.Screens afterwards drops this wrapper. A second call would
// wrap the first wrapper.
void InstallResultScreens(GamePlayManager& visit, const GarageResultUI& ui)
{
    // The new wrapper shares ownership of the old screens, which keeps them alive once
    // visit.Screens is replaced below.
    auto screens = std::make_shared<GarageResultScreens>(visit.Screens);
    screens->GeneralUI = ui.GeneralUI;
    screens->resultPanel = ui.resultPanel;
    screens->luckySpinMgr = ui.luckySpinMgr;
    visit.Screens = screens;
}
