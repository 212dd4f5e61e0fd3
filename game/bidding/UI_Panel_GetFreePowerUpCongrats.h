#pragma once
// The congratulation on a free power-up: it shows the power-up drawn, and
// its claim button grants exactly one of it and closes the panel.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/auction/PowerUpTypes.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_GetFreePowerUpCongrats : public UI_Panel_Logic_Abstact {
public:
    bool buttonPressed = false;
    engine::Ref<engine::UiImage> ImageWhatReceived;
    engine::Ref<LocalizedTextmeshProInRuntime> NameWhatReceived;  // the power-up's name under its picture
    std::shared_ptr<const engine::Sprite> receivedSprite;
    PowerUpTypes powerUpToRecive = PowerUpTypes::Apprisal;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override {}

    void FillPanelSprite(PowerUpTypes powerUp);
    void PressButton();

private:
    static engine::Routine WaitForClaim(engine::Ref<UI_Panel_GetFreePowerUpCongrats> self);
    static engine::Routine OneFrame();
    bool granted_ = false;
    bool badInput_ = false;
};
