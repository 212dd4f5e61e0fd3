/*
 * Holds game time while asking whether to quit, and reports back to QuitGameController when the
 * question is dismissed. Both the no button and the closing button go through closePanel, while
 * OnDestroy covers a panel that vanishes without it. The time hold doubles as the mark that the
 * panel has not been closed yet.
 */
#include "game/menu/UI_Panel_QuitGame.h"

#include "engine/platform/Device.h"
#include "game/core/PernamentScene.h"
#include "game/menu/QuitGameController.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

namespace {
QuitGameController* Controller()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->quitGameController.get() : nullptr;
}
} // namespace

void UI_Panel_QuitGame::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    // Kept until closePanel or OnDestroy releases it.
    timeHold_ = engine::Time::Hold();
    if (!buttonNo) return;
    buttonNo->onClick.RemoveAllListeners();
    engine::Ref<UI_Panel_QuitGame> self(this);
    buttonNo->onClick.AddListener([self] {
        if (self) self->closePanel();
    });
}

void UI_Panel_QuitGame::InitializeProgressButton(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    // A given action takes the place of the quit request.
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
        return;
    }
    ProgressButton->onClick.AddListener([] {
        if (QuitGameController* c = Controller()) c->QuitGame();
    });
}

void UI_Panel_QuitGame::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    UIOpenable->ClosingButton->onClick.RemoveAllListeners();
    engine::Ref<UI_Panel_QuitGame> self(this);
    UIOpenable->ClosingButton->onClick.AddListener([self] {
        if (self) self->closePanel();
    });
}

void UI_Panel_QuitGame::closePanel()
{
    ClearPanelRoutine();
    timeHold_.Release();
    // Lowers the controller's flag, so the next back key press can open a new panel.
    if (QuitGameController* c = Controller()) c->QuitPanelCanBeInstatiated();
}

void UI_Panel_QuitGame::OnDestroy()
{
    // After closePanel the hold is gone and this returns. Otherwise a late destroy could lower the
    // flag of a newer panel and allow a second one beside it.
    if (!timeHold_.IsHeld()) return;
    timeHold_.Release();
    // With ButtonYesPressed set the flag stays up, so no new panel opens while the game is
    // quitting.
    if (QuitGameController* c = Controller(); c && !ButtonYesPressed) c->QuitPanelCanBeInstatiated();
}

// Real time throughout: game time is stopped while the panel is open.
engine::Routine UI_Panel_QuitGame::StartRoutinePanelSpecific()
{
    // Keeps the back key press that opened the panel from also confirming it.
    co_await engine::RealSeconds(1.0f);
    for (;;) {
        if (ButtonYesPressed) co_return;
        if (engine::Device::BackKeyDown()) {
            if (QuitGameController* c = Controller()) c->QuitGame();
            ButtonYesPressed = true;
            co_await engine::NextFrame();
            co_await engine::NextFrame();
            co_return;
        }
        // BackKeyDown is polled once per frame; without this wait the loop would never give
        // control back.
        co_await engine::NextFrame();
    }
}

engine::Routine UI_Panel_QuitGame::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }
