#include "game/scenes/MainMenuSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/PernamentScene.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/menu/MenuPanelTemplates.h"
#include "game/menu/OptionsButtonController.h"
#include "game/menu/StarButtonController.h"
#include "game/screen/OrientationChange.h"
#include "game/screen/PhoneNotchFixer.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {
void MenuLabel(RectTransform* rect, LocalizatianSceneMainMenuEnums key, float size)
{
    auto* t = rect->gameObject()->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    auto* loc = rect->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = t;
    loc->Localization = LocalizationEnumClass::Create(LocalizationGroup::Scene_MainMenu, static_cast<int>(key));
}

void Fit(engine::GameObject* holder, const SceneScaffold& s, RectTransform* panel)
{
    auto* fixer = holder->AddComponent<PhoneNotchFixer>();
    fixer->canvas = s.canvas;
    fixer->MainPanel = panel;
}
} // namespace

void BuildMainMenuContent(engine::Scene& scene, const SceneScaffold& s)
{
    PernamentScene* hub = nullptr;
    for (const auto& root : scene.roots())
        if (auto* h = root->GetComponent<PernamentScene>()) hub = h;
    RegisterMenuPanels(hub);
    if (PernamentScene::instance && PernamentScene::instance != hub) RegisterMenuPanels(PernamentScene::instance);

    s.root->AddComponent<OrientationChange>();
    Fit(s.content->gameObject(), s, s.content);
    Fit(s.panelParent->gameObject(), s, s.panelParent);

    MenuLabel(PanelNode("Title", s.content, {0, 500}, {1000, 300}), LocalizatianSceneMainMenuEnums::GameTitle, 96);

    RectTransform* start = PanelNode("StartButton", s.content, {0, -300}, {640, 200});
    start->gameObject()->AddComponent<engine::UiImage>()->color = Color(0.20f, 0.65f, 0.30f, 1.0f);
    auto* starter = start->gameObject()->AddComponent<StarButtonController>();
    starter->startButton = start->gameObject()->AddComponent<engine::Button>();
    starter->SwitchToscene = LoadMenuDesignData().StartScene;
    MenuLabel(PanelNode("Text", start, {0, 0}, {600, 180}), LocalizatianSceneMainMenuEnums::GameStarts, 72);

    RectTransform* options = PanelNode("OptionsButton", s.content, {0, -560}, {420, 150});
    options->gameObject()->AddComponent<engine::UiImage>()->color = Color(0.25f, 0.45f, 0.75f, 1.0f);
    auto* opener = options->gameObject()->AddComponent<OptionsButtonController>();
    opener->optionsButton = options->gameObject()->AddComponent<engine::Button>();
    auto* caption = PanelNode("Text", options, {0, 0}, {400, 130});
    auto* t = caption->gameObject()->AddComponent<engine::Text>();
    t->SetFontSize(56);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    auto* loc = caption->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = t;
    loc->Localization = LocalizationEnumClass::Create(LocalizationGroup::Panel_GameOptions,
                                                      static_cast<int>(LocalizationPanelGameOptionsEnums::TextOptions));
}
