/*
 * Builds the menu's options, language, player and quit panels in code and registers each as a
 * template under its panel type. Small helpers make the labels, captioned buttons, toggles and
 * rows; each Fill function places them in a panel's body and hands the controls to the panel's
 * fields. Portrait characters and menu limits come from two JSON files, read once through
 * LoadMenuDesignData. RegisterMenuPanels ties it together and also gives the hub's managers their
 * faces and language button where they have none.
 */
#include "game/menu/MenuPanelTemplates.h"

#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/menu/UI_Panel_ChooseLanguage.h"
#include "game/menu/UI_Panel_ChoosePlayerImageAndName.h"
#include "game/menu/UI_Panel_GameOptions.h"
#include "game/menu/UI_Panel_QuitGame.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

Color Ink() { return GameTheme().text.ink; }

engine::Text* Label(RectTransform* rect, const std::string& text, float size, Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter)
{
    engine::Text* t = PanelLabel(rect, size, color);
    t->SetText(text);
    t->SetAlignment(align);
    return t;
}

// A scene label whose text follows the language.
engine::Text* KeyLabel(RectTransform* rect, LocalizationGroup group, int key, float size, Color color)
{
    // The label starts empty; the component added below holds both the label and the key it is to
    // be filled from.
    engine::Text* t = Label(rect, "", size, color);
    auto* loc = rect->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = t;
    loc->Localization = LocalizationEnumClass::Create(group, key);
    return t;
}

// A themed button with a caption that follows the language.
engine::Button* CaptionedButton(RectTransform* rect, UiLook look, LocalizationGroup group, int key)
{
    // PanelButton hands the caption back through this pointer, and the localisation component goes
    // on the caption's own object, not on the button's.
    engine::Text* caption = nullptr;
    engine::Button* button = PanelButton(rect, look, &caption);
    auto* loc = caption->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = caption;
    loc->Localization = LocalizationEnumClass::Create(group, key);
    return button;
}

// A row with a caption, a picture and an end text (options panel).
UI_Button_Controller_WithLabel* LabelledButton(RectTransform* body, const std::string& name, float y, int captionKey)
{
    // The caption is a sibling of the row, not its child, so it lies outside the area that takes
    // the click.
    RectTransform* caption = PanelNode(name + "Caption", body, {-230, y}, {340, 120});
    KeyLabel(caption, LocalizationGroup::Panel_GameOptions, captionKey, 52, Ink());
    RectTransform* row = PanelNode(name, body, {170, y}, {440, 150});
    auto* ctrl = row->gameObject()->AddComponent<UI_Button_Controller>();
    ctrl->buttonBGImage = PanelFill(row, UiLook::ButtonPlain, true);
    // The background has to exist first, because the themed button is given that image to work on.
    ctrl->Button = ThemeButton(row->gameObject()->AddComponent<engine::Button>(), ctrl->buttonBGImage.get());
    RectTransform* pic = PanelNode("Picture", row, {-150, 0}, {120, 120});
    ctrl->ButtonImage = pic->gameObject()->AddComponent<engine::UiImage>();
    RectTransform* text = PanelNode("EndText", row, {60, 0}, {280, 120});
    ctrl->EndButtonText = Label(text, "", 44, Ink());
    // Two controllers share the row's object: the plain one holds the button, picture and end
    // text, and this one reaches them through btnController. The panel only receives this outer
    // one.
    auto* withLabel = row->gameObject()->AddComponent<UI_Button_Controller_WithLabel>();
    withLabel->btnController = ctrl;
    return withLabel;
}

UI_Toggle_Controller* Toggle(RectTransform* body, const std::string& name, float y, int captionKey)
{
    RectTransform* caption = PanelNode(name + "Caption", body, {-230, y}, {340, 120});
    KeyLabel(caption, LocalizationGroup::Panel_GameOptions, captionKey, 52, Ink());
    // One size serves the rect and both switch sprites, so the on and off pictures are made to fit
    // the same area.
    const Vector2 size{240, 110};
    RectTransform* rect = PanelNode(name, body, {170, y}, size);
    auto* toggle = rect->gameObject()->AddComponent<UI_Toggle_Controller>();
    toggle->ToggleImage = rect->gameObject()->AddComponent<engine::UiImage>();
    toggle->OnSprite = SwitchSprite(true, size);
    toggle->OffSprite = SwitchSprite(false, size);
    toggle->sliderButton = ThemeButton(rect->gameObject()->AddComponent<engine::Button>(), toggle->ToggleImage.get());
    toggle->slider = rect->gameObject()->AddComponent<engine::Slider>();
    return toggle;
}

RectTransform* Title(PanelFrame& f, LocalizationGroup group, int key)
{
    RectTransform* title = PanelNode("Title", f.body, {0, 0}, {800, 160});
    // Anchored to the middle of the body's top edge, the title keeps its distance when the body
    // changes height. It sits 530 above the centre of a 1300 high body, and 230 above that of the
    // quit panel's 700.
    title->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->SetAnchoredPosition({0, -120});
    KeyLabel(title, group, key, GameTheme().type.heading, Ink());
    return title;
}

// The enum values are cast to int because the label helpers take one plain key for any group. The
// key has a meaning only together with its group, so the two must be changed as a pair.
void FillOptions(UI_Panel_GameOptions& p, PanelFrame& f)
{
    Title(f, LocalizationGroup::Panel_GameOptions, static_cast<int>(LocalizationPanelGameOptionsEnums::TextOptions));
    p.SoundToggle = Toggle(f.body, "Sound", 300, static_cast<int>(LocalizationPanelGameOptionsEnums::TextSound));
    p.MusicToggle = Toggle(f.body, "Music", 120, static_cast<int>(LocalizationPanelGameOptionsEnums::TextMusic));
    p.ChooseLanguageBtnCtrl =
        LabelledButton(f.body, "Language", -80, static_cast<int>(LocalizationPanelGameOptionsEnums::TextLanguage));
    p.ChoosePlayerBtnCtrl =
        LabelledButton(f.body, "Player", -280, static_cast<int>(LocalizationPanelGameOptionsEnums::TextPlayer));
}

void FillLanguage(UI_Panel_ChooseLanguage& p, PanelFrame& f)
{
    Title(f, LocalizationGroup::Panel_ChooseLanguage,
          static_cast<int>(LocalizatianChooseLanguageEnums::TextChooseLanguage));
    // The list is left empty here and only gets its layout and selector. At their template height
    // of 150 with 30 between them, five language buttons take 870 of the 900.
    RectTransform* list = PanelNode("Languages", f.body, {0, -60}, {700, 900});
    auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    p.Selector = list->gameObject()->AddComponent<UI_Panel_SelectorControllerUniversal>();
}

void FillPlayer(UI_Panel_ChoosePlayerImageAndName& p, PanelFrame& f)
{
    // A reference to the data that is loaded once, so opening this panel again does not read the
    // files anew.
    const MenuDesignData& data = LoadMenuDesignData();
    Title(f, LocalizationGroup::Panel_ChoosePlayer,
          static_cast<int>(LocalizatianPanelChoosePlayerEnums::TextSetYourImageAndName));
    RectTransform* entry = PanelNode("NameInput", f.body, {0, 300}, {700, 130});
    PanelFill(entry, UiLook::Card, true);
    // The input field sits on the card's own object, while the highlight and the text are children
    // that it drives through its fields.
    p.TMPInput = entry->gameObject()->AddComponent<engine::InputField>();
    // Marks the name as selected once the field is tapped: typing replaces it.
    p.TMPInput->selectionHighlight = PanelFill(PanelNode("Selection", entry, {0, 0}, {680, 100}), Color(0.55f, 0.75f, 1.0f, 1));
    RectTransform* entryText = PanelNode("Text", entry, {0, 0}, {660, 110});
    p.TMPInput->textComponent = Label(entryText, "", 56, Ink());
    // The limit is only passed on here; the panel is what applies it. From the file it lies
    // between 1 and 64.
    p.PlayerNameLimit = data.PlayerNameLimit;

    RectTransform* grid = PanelNode("Portraits", f.body, {0, -120}, {860, 600});
    auto* rows = grid->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    rows->SetSpacing(20);
    rows->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    p.Selector = grid->gameObject()->AddComponent<UI_Panel_SelectorController>();
    // At least one row is made, so ButtonsParent has somewhere to put portraits even if the count
    // is zero or negative.
    const int rowCount = data.PortraitRows > 0 ? data.PortraitRows : 1;
    for (int r = 0; r < rowCount; ++r) {
        // Five portraits at their template width of 150 with 14 between them take 806 of the 860;
        // a sixth would need 970. Three rows of 170 with 20 between them take 550 of the grid's
        // 600.
        RectTransform* row = PanelNode("Row" + std::to_string(r), grid, {0, 0}, {860, 170});
        auto* h = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        h->SetSpacing(14);
        h->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        // Rows are added from first to last, so the index in ButtonsParent is the row number in
        // the name.
        p.ButtonsParent.emplace_back(row);
    }
    // The rows hold no portraits yet; the panel gets the template to make them from.
    p.PortraitButtonPrefab = PortraitButtonTemplate();

    RectTransform* ok = PanelNode("Confirm", f.body, {0, -500}, {360, 130});
    p.ProgressButton = CaptionedButton(ok, UiLook::ButtonPrimary, LocalizationGroup::Shared_Text,
                                       static_cast<int>(LocalizatianSharedTextEnums::TextOK));
}

void FillQuit(UI_Panel_QuitGame& p, PanelFrame& f)
{
    // On unscaled time the panel's opening does not depend on the game's time scale, so it still
    // runs when that is zero.
    f.openable->UseUnscaledTime = true;
    // Overrides the body size of the shared look, for this panel alone.
    f.body->SetSizeDelta({900, 700});
    Title(f, LocalizationGroup::UIPanels, static_cast<int>(UIPanels::Quit_Game));
    RectTransform* ask = PanelNode("Question", f.body, {0, 40}, {800, 200});
    KeyLabel(ask, LocalizationGroup::UIPanels, static_cast<int>(UIPanels::want_to_quit_the_game), 52, Ink());
    // Yes goes to ProgressButton, the field that holds the confirming button in the player panel
    // as well. The two buttons are 320 wide and 400 apart, which leaves 80 between them.
    RectTransform* yes = PanelNode("Yes", f.body, {-200, -220}, {320, 130});
    p.ProgressButton = CaptionedButton(yes, UiLook::ButtonDanger, LocalizationGroup::Shared_Text,
                                       static_cast<int>(LocalizatianSharedTextEnums::Yes));
    RectTransform* no = PanelNode("No", f.body, {200, -220}, {320, 130});
    p.buttonNo = CaptionedButton(no, UiLook::ButtonSecondary, LocalizationGroup::Shared_Text,
                                 static_cast<int>(LocalizatianSharedTextEnums::No));
}

// The match is exact: "female", an empty string or any other word gives Male, without an error.
CharacterGender GenderNamed(const std::string& s) { return s == "Female" ? CharacterGender::Female : CharacterGender::Male; }

// Holds one record of the menu file while the registry checks it. The values are copied into
// MenuDesignData only after both files have passed.
struct MenuRow {
    std::string StartScene;
    int PortraitRows = 2;
    int PlayerNameLimit = 16;
};

} // namespace

// Reads both files on the first call and keeps the result for the rest of the run, so later edits
// to the files have no effect. The data is const and static, which lets callers keep references
// and pointers into it; RegisterMenuPanels relies on this.
const MenuDesignData& LoadMenuDesignData()
{
    static const MenuDesignData data = [] {
        MenuDesignData d;
        engine::DataRegistry reg;
        reg.LoadFile<MenuRow>("menu/Menu.json", [](engine::DataReader& r) {
            MenuRow m;
            m.StartScene = r.String("StartScene", false);
            // The braces give the range the reader is to accept, here 1 to 10 rows.
            m.PortraitRows = r.Int("PortraitRows", {1, 10});
            m.PlayerNameLimit = r.Int("PlayerNameLimit", {1, 64});
            return m;
        });
        reg.LoadFile<CharacterSO>("portraits/Portraits.json", [](engine::DataReader& r) {
            CharacterSO c;
            c.CharacterName = r.String("name", false);
            c.Gender = GenderNamed(r.String("gender", false));
            c.CharacterImage = r.String("portrait", false);
            return c;
        });
        // One failed file is enough to drop both: the errors are logged and the built-in values
        // are returned, with nothing taken from either file.
        if (!reg.Finish()) {
            engine::Log::Error(reg.ErrorReport());
            return d;
        }
        // Only the record named MainMenu counts. Without it the built-in values stay, and the
        // portraits are still taken over below.
        if (const MenuRow* m = reg.Find<MenuRow>("MainMenu")) {
            d.StartScene = m->StartScene;
            d.PortraitRows = m->PortraitRows;
            d.PlayerNameLimit = m->PlayerNameLimit;
        }
        // Copied by value because the registry, which owns these records, is gone when the lambda
        // returns.
        for (const CharacterSO* c : reg.All<CharacterSO>()) d.Portraits.push_back(*c);
        return d;
    }();
    return data;
}

// The first function fills the root of each new button and the second supplies its transform.
// Since that one makes a RectTransform, the cast in the first is valid; the two have to be changed
// together.
engine::Template LanguageButtonTemplate()
{
    return engine::Template(
        "LanguageButton",
        [](GameObject& root) {
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetSizeDelta({640, 150});
            auto* ctrl = root.AddComponent<UI_Button_Controller>();
            ctrl->buttonBGImage = PanelFill(rect, UiLook::ButtonPlain, true);
            ctrl->Button = ThemeButton(root.AddComponent<engine::Button>(), ctrl->buttonBGImage.get());
            RectTransform* flag = PanelNode("Flag", rect, {-220, 0}, {160, 110});
            // The picture and the name are left blank, for whoever makes a button from the
            // template to fill in for its language.
            ctrl->ButtonImage = flag->gameObject()->AddComponent<engine::UiImage>();
            ctrl->EndButtonText = Label(PanelNode("Name", rect, {80, 0}, {400, 120}), "", 52, Ink());
        },
        [] { return std::make_unique<RectTransform>(); });
}

// Works like LanguageButtonTemplate, but image, button and controller all sit on the root, so the
// whole face is the button and there are no children.
engine::Template PortraitButtonTemplate()
{
    return engine::Template(
        "PortraitButton",
        [](GameObject& root) {
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetSizeDelta({150, 150});
            auto* portrait = root.AddComponent<UI_SelectorPortrait>();
            portrait->FaceImage = root.AddComponent<engine::UiImage>();
            portrait->ImageButton = root.AddComponent<engine::Button>();
            portrait->Parent = rect;
        },
        [] { return std::make_unique<RectTransform>(); });
}

// Has to run before one of these four panels is asked for by its type. The hub and its managers
// may be null; then only the templates are registered.
void RegisterMenuPanels(PernamentScene* hub)
{
    PanelFrameLook look;
    // The four panels share this look; FillQuit shrinks its own body afterwards.
    look.bodySize = {960, 1300};
    RegisterPanelTemplate(GenericPanelType::GameOptionsPanel,
                          MakePanelTemplate<UI_Panel_GameOptions>("UI_Panel_GameOptions", look, FillOptions));
    RegisterPanelTemplate(GenericPanelType::ChooseLanguagePanel,
                          MakePanelTemplate<UI_Panel_ChooseLanguage>("UI_Panel_ChooseLanguage", look, FillLanguage));
    RegisterPanelTemplate(GenericPanelType::ChoosePlayerImageAndName,
                          MakePanelTemplate<UI_Panel_ChoosePlayerImageAndName>("UI_Panel_ChoosePlayerImageAndName",
                                                                              look, FillPlayer));
    RegisterPanelTemplate(GenericPanelType::QuitGame,
                          MakePanelTemplate<UI_Panel_QuitGame>("UI_Panel_QuitGame", look, FillQuit));

    // Points into the static menu data, so the pointers stay valid for the rest of the run.
    // Clearing first keeps a second call from listing each face twice.
    static std::vector<const CharacterSO*> faces;
    faces.clear();
    for (const CharacterSO& c : LoadMenuDesignData().Portraits) faces.push_back(&c);
    // Filled only when empty, so a group that was set before is kept.
    if (hub && hub->settingsManager && hub->settingsManager->yourCharacter.CharacterGroup.empty())
        hub->settingsManager->yourCharacter.CharacterGroup = faces;
    // The same holds for the language button: one that is already there is not replaced.
    if (hub && hub->localizationManager && !hub->localizationManager->LanguageButtonPrefab)
        hub->localizationManager->LanguageButtonPrefab = LanguageButtonTemplate();
}
