/*
 * Runs one power-up from its button to the end of its panel. A connected button shows the stored
 * count and starts RunPanel on a click; the panel receives panelData, whose action calls SpendOne.
 * Each change of the count or of AlreadyUsed is followed by an availability check, which sets the
 * button's state.
 */
#include "game/auction/PowerUpManagerAbstract.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/auction/UI_PowerUp_button_Controller.h"
#include "game/core/PernamentScene.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;

void PowerUpManagerAbstract::Awake() { RegisterSceneManager(this); }

void PowerUpManagerAbstract::OnDestroy() { UnregisterSceneManager(this); }

void PowerUpManagerAbstract::ConnectController(DataController* dataController, bool Disconect)
{
    if (Disconect) return;  // a disabled button stays the Controller
    auto* button = dynamic_cast<UI_PowerUp_button_Controller*>(dataController);
    if (!button) {
        engine::Log::Error("Only a power-up button can connect to a garage power-up manager");
        return;
    }
    Controller = button;
    ChackIfAvailable();
    // Adds nothing to the count. The base version is called directly because availability was
    // already checked above.
    DataManagerAbstract::AddValue(0, true, true, 0);
    if (!button->thisButton) return;
    // Without this, a button that connects again would start the routine twice on one click.
    button->thisButton->onClick.RemoveAllListeners();
    Ref<PowerUpManagerAbstract> self(this);
    button->thisButton->onClick.AddListener([self] {
        if (self) self->StartRoutine(self->RunPanel());
    });
}

void PowerUpManagerAbstract::ShowText(int OldValue, int, int MaxValue_, bool, int)
{
    // Takes the new count from storage, not from the NewValue argument.
    if (Controller) Controller->SetText(OldValue, GetStoredIntData(ManagerType()), MaxValue_);
}

void PowerUpManagerAbstract::AddValue(int AddedValue, bool, bool JustInitializing, int waitBefore)
{
    DataManagerAbstract::AddValue(AddedValue, true, JustInitializing, waitBefore);
    ChackIfAvailable();
}

bool PowerUpManagerAbstract::IsAvailable() const { return GetStoredIntData(ManagerType()) > 0 && !AlreadyUsed; }

void PowerUpManagerAbstract::ChackIfAvailable()
{
    if (Controller) Controller->SetAvailability(IsAvailable());
}

void PowerUpManagerAbstract::SpendOne()
{
    // A count never goes below nothing, whatever taps reach a panel.
    if (GetStoredIntData(ManagerType()) <= 0) {
        engine::Log::Warning("A power-up was to be spent with none left: nothing is spent");
        return;
    }
    // Bypasses this class's AddValue, which would check availability before AlreadyUsed is set;
    // the check comes once, after both changes.
    DataManagerAbstract::AddValue(-1, true, true, 0);
    AlreadyUsed = true;
    ChackIfAvailable();
}

Routine PowerUpManagerAbstract::RunPanel() { return RunPanelSteps(Ref<PowerUpManagerAbstract>(this)); }

// Static with a Ref parameter, so the coroutine can test whether the manager still exists after a
// wait instead of relying on this.
Routine PowerUpManagerAbstract::RunPanelSteps(Ref<PowerUpManagerAbstract> self)
{
    if (!self || self->running_) co_return;  // one panel at a time
    self->running_ = true;
    // 1. Game time stops: a hold, so the pause panel or another holder keeps its own stop.
    engine::TimeHold hold = engine::Time::Hold();
    // 2. The spend action the panel's progress button runs.
    Ref<PowerUpManagerAbstract> weak = self;
    // Must be set before RunPanelDerived, since OpenPanel passes panelData on to the panel.
    self->panelData = std::make_shared<PanelProgressButtonActionDataClass>([weak] {
        if (weak) weak->SpendOne();
    });
    // 3. The power-up's panel, until it has closed.
    Routine panel = self->RunPanelDerived();
    co_await panel;
    // 4. Game time runs again.
    hold.Release();
    // Checked again because the manager can be destroyed while its panel is open. Clearing the
    // flag lets the next click open a panel.
    if (self) self->running_ = false;
}

Routine PowerUpManagerAbstract::OpenPanel(PanelClassId panel)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->panelSpawner) return {};
    return hub->panelSpawner->CreatePanel(panel, panelData, nullptr);
}
