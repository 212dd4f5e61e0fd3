/*
 * Fills a finished scaffold with the main menu: the title sign, the start button and the options
 * button, with the menu panels registered before any of them is built. Apart from the dollar sign
 * on the price tag, the labels get no text here but a component holding a localisation group and
 * key. One OrientationChange on the scene's root serves two PhoneNotchFixers, which fit the
 * content and the panel parent separately.
 */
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
#include "game/ui/StreetBackdrop.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {
// The key is a plain int because each group counts in its own enum; the caller has to pass a key
// from the enum that belongs to the group.
void Localize(engine::Text* t, LocalizationGroup group, int key)
{
    auto* loc = t->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = t;
    loc->Localization = LocalizationEnumClass::Create(group, key);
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
    // On a later visit the scene's roots hold a fresh copy of the hub while the instance is still
    // the earlier one. Both then get the panels, and the comparison below keeps a single hub from
    // being registered twice.
    PernamentScene* hub = nullptr;
    for (const auto& root : scene.roots())
        if (auto* h = root->GetComponent<PernamentScene>()) hub = h;
    RegisterMenuPanels(hub);
    if (PernamentScene::instance && PernamentScene::instance != hub) RegisterMenuPanels(PernamentScene::instance);

    // Added ahead of the two fixers, which look for the watcher's instance when they are enabled
    // and otherwise try just once more, a frame later.
    s.root->AddComponent<OrientationChange>();
    Fit(s.content->gameObject(), s, s.content);
    Fit(s.panelParent->gameObject(), s, s.panelParent);

    const UiTheme& theme = GameTheme();
    BuildStreetBackdrop(s.content, {});
    // The title painted on a sign over the storage units, a price tag hanging at its corner.
    RectTransform* sign = PanelNode("TitleSign", s.content, {0, 560}, {920, 300});
    PanelFill(sign, UiLook::TitleSign);
    engine::Text* title = PanelLabel(PanelNode("Title", sign, {0, 0}, {860, 260}), theme.type.title, theme.text.title);
    // Without wrapping a long translation stays on one line, and the auto size shrinks it from the
    // title size down to the heading size at the lowest.
    title->SetWrap(false);
    title->SetAutoSize(true, theme.type.heading, theme.type.title);
    Localize(title, LocalizationGroup::Scene_MainMenu, static_cast<int>(LocalizatianSceneMainMenuEnums::GameTitle));
    RectTransform* tag = PanelNode("PriceTag", sign, {400, -130}, {110, 110});
    PanelFill(tag, UiLook::BadgeMoney);
    PanelLabel(PanelNode("Sign", tag, {0, 0}, {110, 110}), 72, theme.text.onDark)->SetText("$");

    RectTransform* start = PanelNode("StartButton", s.content, {0, -300}, {640, 200});
    engine::Text* startText = nullptr;
    auto* starter = start->gameObject()->AddComponent<StarButtonController>();
    // PanelButton hands the label back through startText, so the font size and the localisation
    // can only be set after this call.
    starter->startButton = PanelButton(start, UiLook::ButtonPrimary, &startText);
    starter->SwitchToscene = LoadMenuDesignData().StartScene;
    startText->SetFontSize(72);
    Localize(startText, LocalizationGroup::Scene_MainMenu, static_cast<int>(LocalizatianSceneMainMenuEnums::GameStarts));

    RectTransform* options = PanelNode("OptionsButton", s.content, {0, -560}, {420, 150});
    engine::Text* optionsText = nullptr;
    auto* opener = options->gameObject()->AddComponent<OptionsButtonController>();
    opener->optionsButton = PanelButton(options, UiLook::ButtonSecondary, &optionsText);
    Localize(optionsText, LocalizationGroup::Panel_GameOptions, static_cast<int>(LocalizationPanelGameOptionsEnums::TextOptions));
}
