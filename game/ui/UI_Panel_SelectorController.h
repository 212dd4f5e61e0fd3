#pragma once
// Radio groups: one over portrait buttons (the player's picture, the opponent
// to kick out) with an optional prompt and a confirm button that grows in
// once a portrait is chosen; one over plain buttons (the language choice).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Button_Controller.h"
#include "game/ui/UI_SelectorPortrait.h"

class UI_Panel_SelectorController : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    std::vector<engine::Ref<UI_SelectorPortrait>> AllSelectableButons;
    engine::Ref<LocalizedTextmeshProInRuntime> Textfield;
    engine::Ref<UI_SelectorPortrait> CurrentSelectedButton;
    engine::Ref<engine::Button> ProgressButton;
    engine::Ref<engine::LayoutGroup> FitterLayoutGroup;

    void Awake() override;

    void InitializeSelector(LocalizedTextmeshProInRuntime* _TextField, LocalizedTextmeshProInRuntime* ButtonText,
                            engine::Button* _ProgressButton, engine::LayoutGroup* _FitterLayoutGroup);
    void AddAndInitializeButton(UI_SelectorPortrait* opponent);
    // A negative id selects nothing; an id past the list is refused with a log line.
    void PreselectButtonByID(int buttonID);
    void OnButtonClick(UI_SelectorPortrait* opponent);
    void SelectButtonAndDeselectRest(UI_SelectorPortrait* opponent);
    void InitializeButtonSize(UI_SelectorPortrait* opponent);
    void KickoutPlayer();
    void RemoveSelectability();
    engine::Routine ScaleUpButton();
    engine::Routine SizeFitterFit();
};

class UI_Panel_SelectorControllerUniversal : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> myCanvasGroup;  // not used
    std::vector<engine::Ref<UI_Button_Controller>> AllSelectableButons;
    engine::Ref<UI_Button_Controller> CurrentSelectedButton;  // not used

    void Awake() override;

    void AddAndInitializeButton(UI_Button_Controller* buttonCtrl);
    void OnButtonClick(UI_Button_Controller* buttonCtrl);
    void SelectButtonAndDeselectRest(UI_Button_Controller* buttonCtrl);
};
