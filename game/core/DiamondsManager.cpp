/*
 * Forwards connecting and showing to the shared list functions, passing itself together with its
 * own list of displays.
 */
#include "game/core/DiamondsManager.h"

#include "game/core/DataControllerList.h"

void DiamondsManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(*this, ControllerList, dataController, Disconect);
}

void DiamondsManager::ShowText(int OldValue, int /*NewValue*/, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(*this, ControllerList, OldValue, MaxValue_, JustInitializing, waitbefore);
}
