/*
 * Links a display to the manager named by ConnectTo while it is enabled, and turns each reported
 * change into shownText. The hub does the connecting, so without one nothing is linked.
 */
#include "game/core/DataController.h"

#include "engine/core/Routine.h"
#include "game/core/PernamentScene.h"
#include "game/core/TextFormat.h"

void DataController::OnEnable()
{
    if (PernamentScene::instance) {
        PernamentScene::instance->ConnectToManager(ConnectTo(), this, false);
        return;
    }
    // The hub may come later in the same scene load: one retry a frame later.
    StartRoutine(RetryConnect(this));
}

void DataController::OnDisable()
{
    if (PernamentScene::instance) PernamentScene::instance->ConnectToManager(ConnectTo(), this, true);
}

engine::Routine DataController::RetryConnect(DataController* self)
{
    co_await engine::NextFrame();
    if (PernamentScene::instance) PernamentScene::instance->ConnectToManager(self->ConnectTo(), self, false);
}

std::string DataController::GetString(int, int, int) { return "{0}"; }

// newValue is the only argument given to the format, so an override of GetString may use {0} but
// no higher placeholder.
void DataController::SetText(int oldValue, int newValue, int MaxValue)
{
    shownText = FormatText(GetString(oldValue, newValue, MaxValue), {std::to_string(newValue)});
}
