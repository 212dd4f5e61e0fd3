#pragma once
// The city map's pawn-shop button: locked (half seen), open, or open with an
// alert mark for a waiting offer. A tap on an open shop takes the player there;
// on a locked one it tells what opens it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/records/PawnShopData.h"

class ButtonPawnShopController : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> ButtonCanvasGroup;
    engine::Ref<engine::GameObject> Exclamation;
    engine::Ref<engine::Button> OpenPawnShopButton;
    engine::Ref<engine::UiImage> ButtonImage;  // the picture that changes with the state
    engine::Color PawnShopDisabledColor{0.55f, 0.55f, 0.55f, 1};
    engine::Color PawnShopEnabledColor{1, 1, 1, 1};
    PawnShopButtonState ShownState = PawnShopButtonState::DISABLED;

    void Start() override;
    void OnDisable() override;

    virtual void ProcessPawnShopState(PawnShopButtonState state);
    // The shop's opening: the button's show, then a second.
    virtual engine::Routine TurnOnPawnShop();
    void ButtonClicked();
    void InitializeButton();

private:
    bool connected_ = false;
};
