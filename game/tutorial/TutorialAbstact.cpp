/*
 * Drives one tutorial step from Run, through a frame-by-frame wait, to Finish, and tracks the tap
 * listeners that can end that wait. A step's Run may set Finished itself or bind a button with
 * FinishOnTap, whose listener sets it later.
 */
#include "game/tutorial/TutorialAbstact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Routine;

Routine TutorialAbstact::RunTutorial()
{
    engine::Ref<TutorialAbstact> self(this);
    // Cleared before Run, because Run may set it itself; a true left from an earlier run would end
    // the wait at once.
    Finished = false;
    co_await Run();
    while (self && !self->Finished) co_await engine::NextFrame();
    if (!self) co_return;
    // Off before Finish, so taps during the closing animation no longer reach this step.
    self->UnbindTapListeners();
    co_await self->Finish();
}

void TutorialAbstact::FinishOnTap(engine::Button* button)
{
    if (!button) return;
    engine::Ref<TutorialAbstact> self(this);
    const engine::ListenerId id = button->onClick.AddListener([self] {
        if (self) self->FinishPartTutorial();
    });
    tapListeners_.emplace_back(engine::Ref<engine::Button>(button), id);
}

void TutorialAbstact::UnbindTapListeners()
{
    for (auto& [button, id] : tapListeners_)
        if (button) button->onClick.RemoveListener(id);
    tapListeners_.clear();
}

void TutorialAbstact::WrongData(TutorialCustomDataWhatToFill kind) const
{
    const std::string where = gameObject() ? gameObject()->name : std::string("?");
    engine::Log::Warning(engine::Log::Str("Tutorial step ", where, ": data of kind ", static_cast<int>(kind),
                                          " is not of the type that kind carries; ignored"));
}
