// The facility panel's template: the title, the locked page (a padlock, what
// to finish first, OK), the unlocked page (the goal with the player's
// progress and the boss's face, the stakes and units, the GO button) and the
// special-auction page (the promise and the countdown, the stakes and units,
// GO for a daily or weekly auction, the diamond GO for a city's auction).

#include "game/city/FacilityPanelTemplate.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/city/UI_Panel_Facility.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::RectTransform;

namespace {

// Read from the theme at each call, so it follows the theme in use when the panel is built.
Color Ink() { return GameTheme().text.ink; }

// A play button: a price button whose record says what a visit from it costs.
UI_Button_Aquirable* GoButton(RectTransform* parent, const std::string& name, engine::Vector2 pos,
                              const SomethingForSomethigSO& price, engine::Vector2 size = {400, 150})
{
    // The settings only describe the price; what the button does when pressed is not wired here.
    UI_Button_Aquirable* button = BuildAquirableButton(name, parent, pos, size);
    button->ButtonSettings = price;
    return button;
}

// A row of icons under a caption: the stake marks or the unit doors.
std::vector<engine::Ref<engine::GameObject>> IconRow(RectTransform* card, float y, UIPanels caption, int count,
                                                     bool doors)
{
    // The caption spans x from -380 to -150, which leaves 22 units before the first icon's left
    // edge at -128.
    PanelKeyLabel(PanelNode(doors ? "UnitsCaption" : "StakesCaption", card, {-265, y}, {230, 80}), LocalizationGroup::UIPanels,
             static_cast<int>(caption), GameTheme().type.body, Ink())
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    std::vector<engine::Ref<engine::GameObject>> icons;
    for (int i = 0; i < count; ++i) {
        // Icons stand 92 apart and are 76 wide, leaving gaps of 16. The sixth is centred at 370
        // and ends at 408, just inside the half width of 410 of the card, so a seventh would stick
        // out.
        RectTransform* icon = PanelNode(doors ? "Unit" : "Stake", card, {-90.0f + 92.0f * i, y}, {76, 76});
        if (doors) {
            engine::UiImage* door = PanelFill(icon, GameTheme().scenery.door);
            door->box.cornerRadius = 8;
            door->box.borderWidth = 4;
            door->box.borderColor = GameTheme().scenery.slat;
            // The slats sit at 19, 0 and -19, which divides the 76-unit door into four equal
            // panels.
            for (int s = 1; s < 4; ++s) PanelFill(PanelNode("Slat", icon, {0, 38.0f - 19.0f * s}, {66, 3}), GameTheme().scenery.slat);
        } else {
            PanelFill(icon, UiLook::BadgeMoney);
            engine::Text* sign = PanelLabel(PanelNode("Sign", icon, {0, 0}, {70, 70}), 48, GameTheme().text.onDark);
            sign->SetText("$");
        }
        icons.emplace_back(icon->gameObject());
    }
    return icons;
}

// Both playable pages build their card here, so a change shows on each. At y -80 its top edge is
// at 40, which is 20 below the card above it.
UI_FacilityStakes* StakesCard(RectTransform* page, float y)
{
    RectTransform* card = PanelNode("StakesAndUnits", page, {0, y}, {820, 240});
    PanelFill(card, UiLook::Card);
    auto* stakes = card->gameObject()->AddComponent<UI_FacilityStakes>();
    // The icon counts are the most that the card can show, since the component is given just these
    // objects to work with.
    stakes->Stakes = IconRow(card, 55, UIPanels::Stakes, 5, false);
    stakes->Units = IconRow(card, -55, UIPanels::Units, 6, true);
    return stakes;
}

// Builds the auction page and stores its parts in the page component, which reaches them through
// these fields alone. The page has the same place and size as the other two, so they lie on top of
// each other and one at a time is meant to be seen.
void FillSpecialPage(UI_Panel_Facility& p, PanelFrame& f, const FacilityPlayPrices& prices)
{
    RectTransform* special = PanelNode("SpecialLevel", f.body, {0, -40}, {900, 1000});
    auto* page = special->gameObject()->AddComponent<UI_Facility_SpecialLevel>();
    p.UI_SpecialLevel = page;
    RectTransform* promise = PanelNode("Promise", special, {0, 250}, {820, 380});
    PanelFill(promise, UiLook::Card);
    // The promise text covers 20 to 170 and the countdown box -170 to 0, so a change to either
    // height uses up the 20 units between them.
    page->SpecialLevelStartText_L =
        PanelRuntimeLabel(PanelNode("PromiseText", promise, {0, 95}, {760, 150}), GameTheme().type.body, Ink());
    RectTransform* countdown = PanelNode("Countdown", promise, {0, -85}, {720, 170});
    PanelFill(countdown, UiLook::Inset);
    page->SpecialLevelEndText_L =
        PanelRuntimeLabel(PanelNode("CountdownText", countdown, {0, 0}, {700, 160}), 44, GameTheme().text.onDark);
    page->UI_SpecialUnitsStakes = StakesCard(special, -80);
    RectTransform* buttons = PanelNode("PlayButtons", special, {0, -360}, {900, 160});
    // The parent lets the two play buttons be shown or hidden together; the diamond button is
    // outside it for that reason.
    page->ButtonStartStartWithAdParent = buttons->gameObject();
    // The two ways to play side by side: for the price, or after the ads.
    page->GoButton_A = GoButton(buttons, "GoButton", {-215, 0}, prices.GoButton);
    page->GoButtonWithAds_A = GoButton(buttons, "GoButtonWithAds", {215, 0}, prices.GoButtonWithAds);
    // It takes the same spot as the pair above, centred on y -360, so the two sets overlap if both
    // are active.
    page->DiamondButton_A = GoButton(special, "DiamondButton", {0, -360}, prices.DiamondButton, {460, 150});
    // The page starts hidden, and its children are built before it is switched off.
    special->gameObject()->SetActive(false);
}

// Builds the three pages under the frame's body and points the panel's fields at them. The panel
// finds its parts through these fields, so each new element needs its field set here as well.
void FillFacility(UI_Panel_Facility& p, PanelFrame& f, const FacilityPlayPrices& prices)
{
    // Clear of the close button; a long auction name shrinks to fit.
    RectTransform* title = PanelNode("Title", f.body, {0, 0}, {660, 150});
    // Anchored to the top edge of the body, so the title keeps its distance from the top if the
    // body's height changes.
    title->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->SetAnchoredPosition({0, -110});
    p.HeaderText_L = PanelRuntimeLabel(title, GameTheme().type.title, Ink());
    p.HeaderText_L->thisText->SetAutoSize(true, 40, GameTheme().type.title);

    // The unlocked page.
    RectTransform* unlocked = PanelNode("UnlockedLevel", f.body, {0, -40}, {900, 1000});
    auto* page = unlocked->gameObject()->AddComponent<UI_Facility_UnlockedLevel>();
    p.UI_UnlockedLevel = page;

    RectTransform* goalCard = PanelNode("Goal", unlocked, {0, 250}, {820, 380});
    PanelFill(goalCard, UiLook::Card);
    auto* goal = goalCard->gameObject()->AddComponent<UI_FacilityGoal>();
    page->UI_UnlockedLevelGoal = goal;
    // The boss's face beside the goal for a beat-the-opponent goal; alone, the goal sits in the middle.
    RectTransform* row = PanelNode("GoalRow", goalCard, {0, 60}, {780, 200});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetSpacing(24);
    // The layout places the children but leaves their sizes alone. Face, spacing and text take 180
    // + 24 + 560 = 764 of the row's 780 units, so a wider text would not fit beside the face.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    RectTransform* face = PanelNode("Opponent", row, {0, 0}, {180, 180});
    PanelFill(face, UiLook::Seat);
    RectTransform* faceImage = PanelNode("Face", face, {0, 0}, {160, 160});
    goal->CharacterImage = faceImage->gameObject()->AddComponent<engine::UiImage>();
    goal->CharacterImage->box.cornerRadius = 20;
    // The seat behind the face is kept as the parent, so hiding it removes the frame along with
    // the picture and frees its room in the row.
    goal->CharacterImageParent = face->gameObject();
    goal->GoalText_L = PanelRuntimeLabel(PanelNode("GoalText", row, {0, 0}, {560, 200}), GameTheme().type.body, Ink());

    RectTransform* sliderRect = PanelNode("Progress", goalCard, {0, -110}, {720, 70});
    PanelFill(sliderRect, UiLook::Inset);
    auto* slider = sliderRect->gameObject()->AddComponent<engine::Slider>();
    // The area is 16 smaller than the bar in both directions, which leaves an even margin of 8
    // around the fill.
    RectTransform* fillArea = PanelNode("FillArea", sliderRect, {0, 0}, {704, 54});
    // The fill has no size of its own; the slider is given it as fillRect to shape by the value.
    RectTransform* fill = PanelNode("Fill", fillArea, {0, 0}, {0, 0});
    PanelFill(fill, UiLook::BarProgress);
    slider->fillRect = fill;
    // Starts empty without calling the change listeners while the panel is still being built.
    slider->SetValueWithoutNotify(0);
    goal->ProgressSlider = slider;
    goal->SliderText_L = PanelRuntimeLabel(PanelNode("ProgressText", sliderRect, {0, 0}, {700, 66}), 44, GameTheme().text.onDark);

    page->UI_UnlockedUnitsStakes = StakesCard(unlocked, -80);

    // Uses the same two price records as the auction page, so an edit to one of them changes the
    // price on both.
    page->GoButton_A = GoButton(unlocked, "GoButton", {-215, -370}, prices.GoButton);
    page->GoButtonWithAds_A = GoButton(unlocked, "GoButtonWithAds", {215, -370}, prices.GoButtonWithAds);

    // The locked page.
    RectTransform* locked = PanelNode("LockedLevel", f.body, {0, -40}, {900, 1000});
    auto* lockedPage = locked->gameObject()->AddComponent<UI_Facility_LockedLevel>();
    p.UI_LockedLevel = lockedPage;
    RectTransform* padlock = PanelNode("Padlock", locked, {0, 230}, {260, 300});
    engine::UiImage* loop = PanelFill(PanelNode("Loop", padlock, {0, 60}, {170, 190}), Color(0.45f, 0.47f, 0.52f, 1));
    loop->box.cornerRadius = 999;
    // The hole is not cut out but painted in the panel body's colour, so the padlock only looks
    // right on that background. It leaves 35 units of the loop on each side.
    PanelFill(PanelNode("Hole", loop->rectTransform(), {0, -10}, {100, 130}), GameTheme().Look(UiLook::PanelBody).colour)
        ->box.cornerRadius = 999;
    // Added after the loop to lie over its lower end: the body's top is at 40 and the loop reaches
    // down to -35, so 75 units of it are hidden.
    engine::UiImage* body = PanelFill(PanelNode("Body", padlock, {0, -50}, {250, 180}), Color(0.93f, 0.70f, 0.18f, 1));
    body->box.cornerRadius = 30;
    body->box.borderWidth = 8;
    body->box.borderColor = Color(0.62f, 0.44f, 0.08f, 1);
    lockedPage->LockedText_L = PanelRuntimeLabel(PanelNode("LockedText", locked, {0, -60}, {760, 220}), GameTheme().type.body, Ink());
    RectTransform* ok = PanelNode("OkButton", locked, {0, -330}, {420, 150});
    engine::Text* okCaption = nullptr;
    // PanelButton hands back the caption it made through the last argument, so it has to run
    // before the caption is used below.
    lockedPage->LockedLevelOkButton = PanelButton(ok, UiLook::ButtonSecondary, &okCaption);
    // This caption is fixed by a text key, unlike the runtime labels on the pages, which are
    // filled in when the panel is shown.
    auto* okText = okCaption->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    okText->thisText = okCaption;
    okText->Localization = LocalizationEnumClass::Create(LocalizationGroup::Shared_Text,
                                                         static_cast<int>(LocalizatianSharedTextEnums::TextOK));

    FillSpecialPage(p, f, prices);
}

} // namespace

// The three strings are the keys in the data file; renaming one here means renaming it there too.
FacilityPlayPrices FacilityPlayPrices::Read(engine::DataReader& r)
{
    FacilityPlayPrices p;
    p.GoButton = r.Object<SomethingForSomethigSO>("GoButton", &SomethingForSomethigSO::Read);
    p.GoButtonWithAds = r.Object<SomethingForSomethigSO>("GoButtonWithAds", &SomethingForSomethigSO::Read);
    p.DiamondButton = r.Object<SomethingForSomethigSO>("DiamondButton", &SomethingForSomethigSO::Read);
    return p;
}

// Has to run before the prices are handed to RegisterFacilityPanel, which does not look them up
// itself.
void LoadFacilityPanelDesignData(engine::DataRegistry& data)
{
    data.LoadFile<FacilityPlayPrices>("city/FacilityPanel.json", &FacilityPlayPrices::Read);
}

void RegisterFacilityPanel(const FacilityPlayPrices& prices)
{
    PanelFrameLook look;
    // A 900-unit page leaves 30 units free on each side of this width.
    look.bodySize = {960, 1220};
    RegisterPanelTemplate(GenericPanelType::FacilityPanel,
                          MakePanelTemplate<UI_Panel_Facility>("UI_Panel_Facility", look,
                                                               [prices](UI_Panel_Facility& p, PanelFrame& f) {
                                                                   FillFacility(p, f, prices);
                                                               }));
}
