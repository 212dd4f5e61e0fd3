#include "game/result/GarageResultUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/auction/GamePlayManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/result/GarageResultScreens.h"
#include "game/ui/CounterWidgets.h"
#include "game/ui/UI_PanelTemplates.h"

namespace {
// A node, with a plain colour that catches taps unless clear.
engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                            engine::Color color = engine::Color(0, 0, 0, 0))
{
    engine::RectTransform* rect = PanelNode(name, parent, pos, size);
    if (color.a > 0) PanelFill(rect, color, true);
    return rect;
}

engine::Text* Label(engine::RectTransform* rect, float size)
{
    return PanelLabel(rect, size, engine::Color(0.12f, 0.12f, 0.14f, 1.0f));
}

engine::Slider* Bar(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    engine::Color fill)
{
    engine::RectTransform* rect = Node(name, parent, pos, size, engine::Color(0.15f, 0.15f, 0.15f, 1.0f));
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    engine::RectTransform* f = Node("Fill", rect, {0, 0}, {0, 0}, fill);
    f->SetAnchorMin({0, 0});
    f->SetAnchorMax({1, 1});
    slider->fillRect = f;
    slider->SetValueWithoutNotify(0);
    return slider;
}

UI_GeneralUI* BuildHud(engine::RectTransform* content)
{
    engine::RectTransform* root = Node("GeneralUI", content, {0, 0}, {1080, 1920});
    auto* hud = root->gameObject()->AddComponent<UI_GeneralUI>();
    // The money the player bids with sits just above the bidding buttons; the diamonds and the
    // level bar come in the strip above the result screen, where the rewards fly to.
    engine::RectTransform* main = Node("MainPart", root, {0, -640}, {1080, 110});
    hud->PartialMainUICanvasGroup = main->gameObject()->AddComponent<engine::CanvasGroup>();
    BuildMoneyCounter(main, {-340, 0});
    engine::RectTransform* diamonds = Node("Diamonds", root, {-380, 905}, {260, 90});
    hud->diamondsCanvasGroup = diamonds->gameObject()->AddComponent<engine::CanvasGroup>();
    BuildDiamondsCounter(diamonds, {0, 0});
    engine::RectTransform* levelUp = Node("LevelUp", root, {250, 905}, {480, 90});
    hud->LevelUpCanvasGroup = levelUp->gameObject()->AddComponent<engine::CanvasGroup>();
    BuildLevelBar(levelUp, {0, 0}, {480, 90});
    engine::RectTransform* badge = Node("StorageIndexPanel", root, {380, -640}, {200, 100}, engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
    hud->StorageIndexPanel = badge->gameObject()->AddComponent<AnimUiPanelOpenable>();
    hud->StorageIndexPanel->PanelRect = badge;
    hud->StorageIndexPanel->AutoEnableDisableObject = false;
    hud->StorageIndexText = Label(Node("StorageIndexText", badge, {0, 0}, {190, 90}), 56);
    hud->StorageIndexText->color = engine::Color(1, 1, 1, 1);
    return hud;
}

UI_ResultPanel* BuildResult(engine::RectTransform* content)
{
    engine::RectTransform* root = Node("UI_ResultPanel", content, {0, 0}, {1080, 1920});
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<UI_ResultPanel>();
    auto* open = root->gameObject()->AddComponent<AnimUIPanelOpenableBG>();
    open->myCanvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* body = Node("Body", root, {0, 0}, {980, 1700}, engine::Color(0.93f, 0.90f, 0.82f, 1.0f));
    open->PanelRect = body;
    panel->OpenablePanel = open;
    panel->luckySpin = Node("LuckySpin", root, {0, 0}, {10, 10})->gameObject()->AddComponent<UI_LuckySpin>();
    for (int k = 0; k < 4; ++k) {
        engine::RectTransform* row = Node("Row", body, {0, 640.0f - 230.0f * static_cast<float>(k)}, {900, 200},
                                          engine::Color(1, 1, 1, 1));
        auto* r = row->gameObject()->AddComponent<UI_PlayerResult>();
        r->RatingsText = Label(Node("Rating", row, {-390, 0}, {100, 100}), 56);
        r->PlayerImage = Node("Picture", row, {-260, 0}, {150, 150}, engine::Color(0.6f, 0.6f, 0.7f, 1))
                             ->gameObject()->GetComponent<engine::UiImage>();
        r->CrownObject = Node("Crown", row, {-260, 90}, {80, 50}, engine::Color(1.0f, 0.8f, 0.1f, 1));
        r->LuckySpinObject = Node("LuckySpin", row, {390, 60}, {80, 80}, engine::Color(0.9f, 0.3f, 0.6f, 1));
        engine::RectTransform* money = Node("Money", row, {120, 45}, {500, 80});
        Label(money, 52);
        r->ProgressText_L = money->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
        r->ProgressText_L->thisText = money->gameObject()->GetComponent<engine::Text>();
        r->ProgressSlider = Bar("ProgressSlider", row, {120, -40}, {560, 50}, engine::Color(0.2f, 0.7f, 0.3f, 1));
        r->LuckySpinGoalSlider = row->gameObject()->AddComponent<engine::Slider>();
        r->LuckySpinGoalSlider->SetValueWithoutNotify(0.5f);
        r->particles = Node("Particles", row, {0, 0}, {10, 10})->gameObject();
        r->particles->SetActive(false);
        panel->myPlayersResult.push_back(r);
    }
    engine::RectTransform* goal = Node("StorageResult", body, {0, -380}, {900, 300}, engine::Color(0.85f, 0.95f, 1.0f, 1));
    auto* g = goal->gameObject()->AddComponent<UI_StorageResult>();
    engine::RectTransform* sentence = Node("MainText", goal, {0, 90}, {860, 90});
    Label(sentence, 44);
    g->MainText_L = sentence->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    g->MainText_L->thisText = sentence->gameObject()->GetComponent<engine::Text>();
    engine::RectTransform* opponent = Node("Opponent", goal, {-360, -40}, {120, 120}, engine::Color(0.6f, 0.5f, 0.5f, 1));
    g->GoalOpponentImageParent = opponent->gameObject();
    g->GoalOpponentImage = Node("OpponentImage", opponent, {0, 0}, {110, 110}, engine::Color(1, 1, 1, 1))
                               ->gameObject()->GetComponent<engine::UiImage>();
    g->ProgressSlider = Bar("GoalSlider", goal, {60, -40}, {600, 60}, engine::Color(0.2f, 0.5f, 0.9f, 1));
    g->SliderText = Label(Node("SliderText", goal, {60, -40}, {600, 60}), 40);
    g->SliderText->color = engine::Color(1, 1, 1, 1);
    g->particles = Node("Particles", goal, {0, 0}, {10, 10})->gameObject();
    g->particles->SetActive(false);
    panel->storageResult = g;
    engine::RectTransform* ok = Node("OkButton", body, {0, -700}, {400, 150}, engine::Color(0.2f, 0.65f, 0.3f, 1));
    panel->OkButton = ok->gameObject()->AddComponent<engine::Button>();
    engine::RectTransform* okCaption = Node("Text", ok, {0, 0}, {380, 130});
    Label(okCaption, 60)->color = engine::Color(1, 1, 1, 1);
    auto* okLabel = okCaption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    okLabel->thisText = okCaption->gameObject()->GetComponent<engine::Text>();
    okLabel->Initialize(std::make_shared<LocalizationSharedText>(LocalizatianSharedTextEnums::TextOK));

    return panel;
}
} // namespace

GarageResultUI BuildGarageResultUI(engine::RectTransform* content)
{
    GarageResultUI ui;
    ui.GeneralUI = BuildHud(content);
    ui.resultPanel = BuildResult(content);
    return ui;
}

void InstallResultScreens(GamePlayManager& visit, const GarageResultUI& ui)
{
    auto screens = std::make_shared<GarageResultScreens>(visit.Screens);
    screens->GeneralUI = ui.GeneralUI;
    screens->resultPanel = ui.resultPanel;
    visit.Screens = screens;
}
