/*
 * Runs two radio groups, one over portraits and one over plain buttons. In both, a click reaches
 * OnButtonClick and then SelectButtonAndDeselectRest, which walks the whole list, selects the
 * clicked entry and deselects the others. The portrait group also remembers its choice in
 * CurrentSelectedButton, which KickoutPlayer reads later, rewrites the prompt with the chosen name
 * and lets the confirm button grow in. Awake empties the lists, so entries have to be added after
 * it; InitializeSelector is needed only where there is a prompt or a confirm button.
 */
#include "game/ui/UI_Panel_SelectorController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"

using engine::Ref;
using engine::Routine;

namespace {
constexpr float kGrowTime = 0.5f;

std::string GarageText(Scene_Garage_UI key)
{
    // Without a localization manager the label becomes empty.
    return LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(key) : "";
}

// Re-run after every language switch, so the prompt follows the language.
void Bind(LocalizedTextmeshProInRuntime* label, Scene_Garage_UI key, std::string name, bool formatted)
{
    if (!label) return;
    // The key and name are captured by value, because the label keeps the function and calls it
    // long after Bind has returned.
    label->Initialize([key, name, formatted](engine::Text* text) {
        if (!text) return;
        const std::string line = GarageText(key);
        // Only texts with a place for a name go through FormatText; the plain prompts are shown as
        // they are.
        text->SetText(formatted ? FormatText(line, {name}) : line);
    });
}
} // namespace

void UI_Panel_SelectorController::Awake()
{
    if (myCanvasGroup) myCanvasGroup->SetInteractable(true);
    AllSelectableButons.clear();
}

void UI_Panel_SelectorController::InitializeSelector(LocalizedTextmeshProInRuntime* _TextField,
                                                     LocalizedTextmeshProInRuntime* ButtonText,
                                                     engine::Button* _ProgressButton,
                                                     engine::LayoutGroup* _FitterLayoutGroup)
{
    FitterLayoutGroup = _FitterLayoutGroup;
    ProgressButton = _ProgressButton;
    // At zero scale the button is invisible until ScaleUpButton brings it to full size after the
    // first click.
    if (ProgressButton) ProgressButton->transform()->SetLocalScale(engine::Vector3::zero());
    Textfield = _TextField;
    Bind(Textfield.get(), Scene_Garage_UI::Do_you_want_to_kick_somebody, "", false);
    Bind(ButtonText, Scene_Garage_UI::Kick, "", false);
}

void UI_Panel_SelectorController::AddAndInitializeButton(UI_SelectorPortrait* opponent)
{
    if (!opponent) return;
    // The order of adding gives each portrait its id for PreselectButtonByID: the first one added
    // is 0.
    AllSelectableButons.emplace_back(opponent);
    if (opponent->ImageButton) {
        // Old handlers go first, so a portrait set up twice still reacts once per click. Handlers
        // put on the button elsewhere are lost too.
        opponent->ImageButton->onClick.RemoveAllListeners();
        Ref<UI_Panel_SelectorController> self(this);
        Ref<UI_SelectorPortrait> target(opponent);
        opponent->ImageButton->onClick.AddListener([self, target] {
            // Both are tested again at click time, since either may have been destroyed after the
            // handler was added.
            if (self && target) self->OnButtonClick(target.get());
        });
    }
    InitializeButtonSize(opponent);
}

void UI_Panel_SelectorController::InitializeButtonSize(UI_SelectorPortrait* opponent)
{
    // Adding a portrait also forgets the current choice, so add all portraits before preselecting
    // one.
    CurrentSelectedButton = nullptr;
    if (opponent && opponent->Parent) opponent->Parent->SetLocalScale(engine::Vector3::one());
}

void UI_Panel_SelectorController::OnButtonClick(UI_SelectorPortrait* opponent)
{
    SelectButtonAndDeselectRest(opponent);
    // A group without a layout group, such as a plain picture choice, has no confirm button to
    // grow and stops at the selection.
    if (FitterLayoutGroup) StartRoutine(ScaleUpButton());
}

void UI_Panel_SelectorController::SelectButtonAndDeselectRest(UI_SelectorPortrait* opponent)
{
    std::string name;
    for (const auto& portrait : AllSelectableButons) {
        if (!portrait) continue;
        if (portrait.get() == opponent) {
            CurrentSelectedButton = portrait;
            portrait->SelectButton();
            name = portrait->OpponentName;
        } else {
            portrait->DeSelectButton();
        }
    }
    // Binding again replaces the opening question by the one that names the chosen portrait.
    if (Textfield) Bind(Textfield.get(), Scene_Garage_UI::Do_you_want_to_kick_XY, name, true);
}

void UI_Panel_SelectorController::PreselectButtonByID(int buttonID)
{
    if (buttonID < 0) return;
    // With three portraits the ids 0 to 2 are accepted and 3 is refused; an id whose portrait no
    // longer exists is refused as well.
    if (buttonID >= static_cast<int>(AllSelectableButons.size()) || !AllSelectableButons[size_t(buttonID)]) {
        engine::Log::Warning("Selector: no portrait " + std::to_string(buttonID) + " to preselect");
        return;
    }
    UI_SelectorPortrait* portrait = AllSelectableButons[size_t(buttonID)].get();
    portrait->SelectButton();
    // This goes past OnButtonClick, so a preselected portrait changes the prompt but does not make
    // the confirm button grow.
    SelectButtonAndDeselectRest(portrait);
}

Routine UI_Panel_SelectorController::ScaleUpButton()
{
    // The fitter runs beside the growth, so the layout follows the button's size in every frame of
    // it.
    engine::RoutineHandle fitting = StartRoutine(SizeFitterFit());
    if (ProgressButton) {
        auto grow = AnimateTransformExtensions::AnimateLocalScale(ProgressButton->transform(), kGrowTime,
                                                                  engine::Vector3::one());
        // Real time keeps the button growing while the game time is stopped.
        grow->withUnscaledDeltaTime(true);
        Routine r = grow->Run();
        co_await r;
    }
    // SizeFitterFit never ends by itself; without this stop the group would be laid out again in
    // every frame from then on.
    StopRoutine(fitting);
}

Routine UI_Panel_SelectorController::SizeFitterFit()
{
    for (;;) {
        // Toggling the group makes it lay the growing button out again.
        if (FitterLayoutGroup) {
            FitterLayoutGroup->SetEnabled(false);
            FitterLayoutGroup->SetEnabled(true);
        }
        co_await engine::NextFrame();
    }
}

void UI_Panel_SelectorController::KickoutPlayer()
{
    SoundManager::Play(SoundFxTypes::Kick, 1.0f);
    UI_SelectorPortrait* selected = CurrentSelectedButton.get();
    // The sound plays even when nobody is chosen, then at the neutral pitch 1.
    SoundManager::Play(SoundFxTypes::OpponentWomMen_Kickout, selected ? selected->KickoutSoundPitch() : 1.0f);
    if (!selected) return;
    selected->DeactivatePlayer();
    if (selected->FaceImage) selected->FaceImage->sprite = selected->DisabledFace();
    // The label now tells the result instead of asking, and keeps doing so after a language
    // switch.
    if (Textfield) Bind(Textfield.get(), Scene_Garage_UI::is_out, selected->OpponentName, true);
}

void UI_Panel_SelectorController::RemoveSelectability()
{
    // Clicks are shut off before the portraits return to normal size. CurrentSelectedButton is
    // kept, so KickoutPlayer still finds the choice afterwards.
    if (myCanvasGroup) myCanvasGroup->SetInteractable(false);
    for (const auto& portrait : AllSelectableButons)
        if (portrait) portrait->AnimateToDefaultScale();
}

void UI_Panel_SelectorControllerUniversal::Awake() { AllSelectableButons.clear(); }

void UI_Panel_SelectorControllerUniversal::AddAndInitializeButton(UI_Button_Controller* buttonCtrl)
{
    if (!buttonCtrl) return;
    AllSelectableButons.emplace_back(buttonCtrl);
    // An entry without a Button cannot be clicked but stays in the list, so it is still deselected
    // with the rest.
    if (!buttonCtrl->Button) return;
    buttonCtrl->Button->onClick.RemoveAllListeners();
    Ref<UI_Panel_SelectorControllerUniversal> self(this);
    Ref<UI_Button_Controller> target(buttonCtrl);
    buttonCtrl->Button->onClick.AddListener([self, target] {
        if (self && target) self->OnButtonClick(target.get());
    });
}

void UI_Panel_SelectorControllerUniversal::OnButtonClick(UI_Button_Controller* buttonCtrl)
{
    // The entry's own action runs before the group changes its look.
    if (buttonCtrl && buttonCtrl->ButtonOnClickAction) buttonCtrl->ButtonOnClickAction();
    SelectButtonAndDeselectRest(buttonCtrl);
}

// Null matches no entry, so passing it deselects every button still alive.
void UI_Panel_SelectorControllerUniversal::SelectButtonAndDeselectRest(UI_Button_Controller* buttonCtrl)
{
    for (const auto& button : AllSelectableButons) {
        if (!button) continue;
        if (button.get() == buttonCtrl)
            button->SelectButton();
        else
            button->DeSelectButton();
    }
}
