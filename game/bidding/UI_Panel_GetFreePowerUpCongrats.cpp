/*
 * Shows the power-up drawn, grants it on the claim press and closes the panel. Initialize takes
 * the power-up from the panel data, and FillPanelSprite sets picture and name and adds the
 * granting listener. InitializeProgressButton clears the button first, so it has to run before
 * Initialize or the grant would be lost. WaitForClaim checks two flags every frame, the press and
 * the bad input, and closes on either.
 */
#include "game/bidding/UI_Panel_GetFreePowerUpCongrats.h"

#include "engine/core/Log.h"
#include "game/auction/PowerUpsManagers.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/TextKeysRewards.h"

using engine::Ref;
using engine::Routine;

namespace {
// There is no default case, so a compiler that checks switches can point out a new power-up that
// is not mapped here; NONE is left for a value outside the enum.
GameAquirableTypes AquirableOf(PowerUpTypes type)
{
    switch (type) {
    case PowerUpTypes::Apprisal: return GameAquirableTypes::PowerupApprisal;
    case PowerUpTypes::Xray: return GameAquirableTypes::PowerupXray;
    case PowerUpTypes::Kickof: return GameAquirableTypes::PowerupKickout;
    }
    return GameAquirableTypes::NONE;
}
} // namespace

void UI_Panel_GetFreePowerUpCongrats::InitializeProgressButton(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    // A given action takes the place of PressButton, so WaitForClaim does not learn of the press
    // by itself and closing is up to that action.
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
    } else {
        Ref<UI_Panel_GetFreePowerUpCongrats> self(this);
        ProgressButton->onClick.AddListener([self] {
            if (self) self->PressButton();
        });
    }
    ProgressButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
}

void UI_Panel_GetFreePowerUpCongrats::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    if (SoundManager::instance) SoundManager::instance->PlayAudioDelayed(SoundFxTypes::YouLevelUp, 0.25f, 1.0f);
    auto input = std::dynamic_pointer_cast<PowerUpsData>(panelData);
    if (!input) {
        engine::Log::Error("The free power-up congratulation was opened without the power-up drawn: it closes at once");
        // No granting listener is added on this path, and WaitForClaim closes on its first check.
        badInput_ = true;
        return;
    }
    powerUpToRecive = input->PowerUpToReceive;
    FillPanelSprite(powerUpToRecive);
}

void UI_Panel_GetFreePowerUpCongrats::FillPanelSprite(PowerUpTypes powerUp)
{
    PowerUpsManagers* managers = PowerUpsManagers::instance;
    receivedSprite = managers ? managers->GetSpriteFromPowerUpTypeEnum(powerUp) : nullptr;
    if (ImageWhatReceived) ImageWhatReceived->SetSprite(receivedSprite);
    if (NameWhatReceived) {
        const GameAquirableTypes name = AquirableOf(powerUp);
        NameWhatReceived->Initialize([name](engine::Text* text) {
            if (text && LocalizationManager::Instance) text->SetText(LocalizationManager::Instance->GetEnumText(name));
        });
    }
    if (!ProgressButton) return;
    Ref<UI_Panel_GetFreePowerUpCongrats> self(this);
    // Added beside the listeners already there. The grant happens in the click itself, while the
    // panel closes only when WaitForClaim next looks, which leaves time for further taps.
    ProgressButton->onClick.AddListener([self, powerUp] {
        // One power-up per claim, however often the button is tapped before the panel is gone.
        if (!self || self->granted_) return;
        self->granted_ = true;
        if (PowerUpsManagers::instance) PowerUpsManagers::instance->AddOnePowerUpFromPowerupTypeEnum(powerUp);
    });
}

void UI_Panel_GetFreePowerUpCongrats::PressButton() { buttonPressed = true; }

Routine UI_Panel_GetFreePowerUpCongrats::StartRoutinePanelSpecific()
{
    return WaitForClaim(Ref<UI_Panel_GetFreePowerUpCongrats>(this));
}

// Static and given a Ref, because the panel can be destroyed while this waits: the loop tests self
// again after every frame before it reads a field.
Routine UI_Panel_GetFreePowerUpCongrats::WaitForClaim(Ref<UI_Panel_GetFreePowerUpCongrats> self)
{
    while (self) {
        if (self->buttonPressed || self->badInput_) {
            self->ClearPanelRoutine();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

Routine UI_Panel_GetFreePowerUpCongrats::OneFrame() { co_await engine::NextFrame(); }

Routine UI_Panel_GetFreePowerUpCongrats::EndRoutinePanelSpecific() { return OneFrame(); }
