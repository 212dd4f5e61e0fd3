#include "game/ui/UI_Panel_Logic_Abstact.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/audio/SoundManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;
using engine::Routine;

void UI_Panel_Logic_Abstact::OnEnable()
{
    InitializeProgressButton(nullptr);
    OveriddeCloseButton();
}

void UI_Panel_Logic_Abstact::CloseButtonOnlyCloses()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    Ref<UI_Panel_Logic_Abstact> self(this);
    engine::ClickEvent only;
    only.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
    UIOpenable->ClosingButton->onClick = only;
}

void UI_Panel_Logic_Abstact::ProgressButtonActionOrClose(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
        return;
    }
    Ref<UI_Panel_Logic_Abstact> self(this);
    ProgressButton->onClick.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
    ProgressButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
}

void UI_Panel_Logic_Abstact::ProcessActions(std::function<void()> /*panelFinishAction*/) {}

Routine UI_Panel_Logic_Abstact::PanelLogicRoutine(std::shared_ptr<UI_Panel_Actions> _panelActions)
{
    return LifeCycle(Ref<UI_Panel_Logic_Abstact>(this), std::move(_panelActions), nullptr);
}

Routine UI_Panel_Logic_Abstact::PanelLogicRoutine(std::shared_ptr<UI_Panel_Actions> _panelActions,
                                                  std::shared_ptr<bool> afterClose)
{
    return LifeCycle(Ref<UI_Panel_Logic_Abstact>(this), std::move(_panelActions), std::move(afterClose));
}

Routine UI_Panel_Logic_Abstact::PanelInsideLogicRoutine() { return InsideLogic(Ref<UI_Panel_Logic_Abstact>(this)); }

// The panel is reached only through its handle: it may be destroyed by its
// scene's unload at any wait, and then the remaining steps that need it are
// skipped while the callbacks still run.
Routine UI_Panel_Logic_Abstact::LifeCycle(Ref<UI_Panel_Logic_Abstact> panel, std::shared_ptr<UI_Panel_Actions> actions,
                                          std::shared_ptr<bool> afterClose)
{
    if (!panel) {
        if (afterClose) *afterClose = true;
        co_return;
    }
    // 1. Merge the caller's callbacks into the panel's own set.
    if (panel->panelActions)
        panel->panelActions->includeActions(actions);
    else
        panel->panelActions = actions;
    // The set is kept here too, so the callbacks survive the panel.
    std::shared_ptr<UI_Panel_Actions> merged = panel->panelActions;

    // 2. - 3. Before-open, then the open animation.
    if (merged && merged->BeforeOpenAction) merged->BeforeOpenAction();
    if (panel && panel->UIOpenable) {
        engine::RoutineHandle opening = panel->UIOpenable->PlayIn();
        co_await opening;
    }
    // 4. - 5. After-open, then the panel's own routine until the panel clears it.
    if (panel) {
        if (merged && merged->AfterOpenAction) merged->AfterOpenAction();
        // The inside step is run in place rather than nested, so a panel that
        // clears its routine before its first wait closes in the same frame.
        if (panel) StartInside(panel);
        while (panel && panel->PanelRoutine) co_await engine::NextFrame();
    }
    // 6. Before-close.
    if (merged && merged->BeforePlayOutAction) merged->BeforePlayOutAction();
    // 7. - 8. The close animation, then the panel's end routine. The animation
    // leaves the panel in place rather than destroyed, so the end routine
    // never runs on a freed panel; the panel is destroyed right after it.
    if (panel && !panel->StayOpened && panel->UIOpenable) {
        engine::RoutineHandle closing = panel->UIOpenable->PlayOut(false, false, nullptr);
        co_await closing;
    }
    if (panel) {
        Routine ending = panel->EndRoutinePanelSpecific();
        co_await ending;
    }
    if (panel && !panel->StayOpened) {
        engine::GameObject* host = panel->UIOpenable ? panel->UIOpenable->gameObject() : panel->gameObject();
        engine::GameObject::Destroy(host);
    }
    // 9. - 10. After-close, one frame, then the waiting caller resumes.
    if (merged && merged->AfterPlayOutAction) merged->AfterPlayOutAction();
    if (afterClose) *afterClose = true;
    co_await engine::NextFrame();
}

void UI_Panel_Logic_Abstact::StartInside(const Ref<UI_Panel_Logic_Abstact>& panel)
{
    // Marked before the start, so a routine that clears it before its first
    // wait ends the step without a single frame of waiting.
    panel->PanelRoutine = engine::RoutineHandle();
    Routine own = panel->StartRoutinePanelSpecific();
    engine::RoutineHandle started = panel->StartRoutine(std::move(own));
    if (panel && panel->PanelRoutine) *panel->PanelRoutine = started;
}

Routine UI_Panel_Logic_Abstact::InsideLogic(Ref<UI_Panel_Logic_Abstact> panel)
{
    if (!panel) co_return;
    StartInside(panel);
    while (panel && panel->PanelRoutine) co_await engine::NextFrame();
}
