#pragma once
// A button with three optional text slots and a select/deselect bounce, used
// by the selectors, the panels and the price-and-reward buttons.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

class UI_Panel_RemainingTimeShower;

enum class ButtonTextPlacement : int { Front = 0, Middle = 1, End = 2 };

class UI_Button_Controller : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::UiImage> buttonBGImage;
    engine::Ref<engine::UiImage> ButtonImage;
    engine::Ref<engine::UiImage> ButtonImageFront;
    engine::Ref<engine::Text> FrontButtonText;
    engine::Ref<engine::Text> MiddleButtonText;
    engine::Ref<engine::Text> EndButtonText;
    engine::Ref<UI_Panel_RemainingTimeShower> RemainingTime;
    std::function<void()> ButtonOnClickAction;
    engine::RoutineHandle CurrentRoutine;

    void ClearText();
    // The empty text changes nothing; other slots keep their state.
    void SetText(const std::string& ButtonText, ButtonTextPlacement placement);
    void InitializeButton(std::shared_ptr<const engine::Sprite> BackSprite, std::function<void()> _ButtonOnClickAction);
    // A new bounce replaces the running one and starts from the current scale.
    void SelectButton();
    void DeSelectButton();

private:
    void Bounce(float scale, bool grow);
};

// A button entry with a label (the options panel's language and player rows).
class UI_Button_Controller_WithLabel : public engine::Component {
public:
    engine::Ref<engine::Text> Label;  // not used here
    engine::Ref<UI_Button_Controller> btnController;

    void FillData(std::shared_ptr<const engine::Sprite> ButtonImage, const std::string& ButtonText);
};
