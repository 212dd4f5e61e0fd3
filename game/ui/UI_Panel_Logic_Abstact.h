#pragma once
// Base of every generic panel. It owns the panel's life cycle (callbacks,
// open animation, the panel's own routine until the panel clears it, close
// animation, end routine, destruction); derived panels supply five operations.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelDataClass.h"
#include "game/ui/UI_Panel_Actions.h"

class AnimUIPanelOpenableBG;

class UI_Panel_Logic_Abstact : public engine::Component {
public:
    std::shared_ptr<UI_Panel_Actions> panelActions;
    engine::Ref<engine::Text> HeaderLabelText;
    engine::Ref<engine::Button> ProgressButton;
    engine::Ref<AnimUIPanelOpenableBG> UIOpenable;
    bool StayOpened = false;
    // Set while the panel's own routine is wanted; the panel ends its life by
    // clearing it (PanelRoutine.reset()).
    std::optional<engine::RoutineHandle> PanelRoutine;

    virtual void InitializeProgressButton(std::function<void()> ButtonAction) = 0;
    virtual void Initialize(std::shared_ptr<PanelDataClass> panelData) = 0;
    virtual engine::Routine StartRoutinePanelSpecific() = 0;
    virtual engine::Routine EndRoutinePanelSpecific() = 0;
    virtual void OveriddeCloseButton() = 0;
    void OnEnable() override;

    // The life cycle; the spawner starts it on itself, so it outlives a scene
    // change. A panel destroyed from outside still ends it, running the close
    // callbacks, so nobody waits on it for ever.
    engine::Routine PanelLogicRoutine(std::shared_ptr<UI_Panel_Actions> _panelActions);
    // The same, setting *afterClose once the after-close callback has run, so
    // a waiting caller can resume one frame later.
    engine::Routine PanelLogicRoutine(std::shared_ptr<UI_Panel_Actions> _panelActions,
                                      std::shared_ptr<bool> afterClose);
    engine::Routine PanelInsideLogicRoutine();
    void ProcessActions(std::function<void()> panelFinishAction);

    // Convenience for derived panels' close and progress handlers.
    void ClearPanelRoutine() { PanelRoutine.reset(); }
    // Replaces every handler of the close button by one that clears the
    // panel's routine: the panel closes and nothing else happens.
    void CloseButtonOnlyCloses();
    // The progress button runs ButtonAction alone when given; otherwise it
    // clears the panel's routine and clicks.
    void ProgressButtonActionOrClose(std::function<void()> ButtonAction);

private:
    static engine::Routine LifeCycle(engine::Ref<UI_Panel_Logic_Abstact> panel,
                                     std::shared_ptr<UI_Panel_Actions> actions, std::shared_ptr<bool> afterClose);
    static engine::Routine InsideLogic(engine::Ref<UI_Panel_Logic_Abstact> panel);
    static void StartInside(const engine::Ref<UI_Panel_Logic_Abstact>& panel);
};
