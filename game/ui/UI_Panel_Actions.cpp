/*
 * Joins two sets of panel callbacks slot by slot, leaving a slot empty when neither side fills it,
 * so a test for an empty callback still skips it.
 */
#include "game/ui/UI_Panel_Actions.h"

#include <utility>

#include "engine/core/Log.h"

namespace {
UI_Panel_Actions::Action Chain(UI_Panel_Actions::Action mine, UI_Panel_Actions::Action theirs)
{
    if (!mine) return theirs;
    if (!theirs) return mine;
    // The new callback owns both parts, so it does not depend on either set staying alive.
    return [first = std::move(mine), second = std::move(theirs)] {
        first();
        second();
    };
}
} // namespace

UI_Panel_Actions::UI_Panel_Actions(Action beforeOpen, Action afterOpen, Action beforePlayOut, Action afterPlayOut)
    : BeforeOpenAction(std::move(beforeOpen)),
      AfterOpenAction(std::move(afterOpen)),
      BeforePlayOutAction(std::move(beforePlayOut)),
      AfterPlayOutAction(std::move(afterPlayOut))
{
}

void UI_Panel_Actions::includeActions(const std::shared_ptr<UI_Panel_Actions>& _panelActions)
{
    if (!_panelActions) return;
    const UI_Panel_Actions& other = *_panelActions;
    BeforeOpenAction = Chain(BeforeOpenAction, other.BeforeOpenAction);
    // Tells in the log whether the panel had its own after-open callback.
    engine::Log::Info(AfterOpenAction ? "B" : "A");
    AfterOpenAction = Chain(AfterOpenAction, other.AfterOpenAction);
    BeforePlayOutAction = Chain(BeforePlayOutAction, other.BeforePlayOutAction);
    AfterPlayOutAction = Chain(AfterPlayOutAction, other.AfterPlayOutAction);
}
