/*
 * Hands connecting and showing over to the shared list helpers, with this manager's ControllerList
 * as the list they work on.
 */
#include "game/counters/MoneyManager.h"

#include "game/counters/DataControllerList.h"

void MoneyManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(*this, ControllerList, dataController, Disconect);
}

void MoneyManager::ShowText(int OldValue, int /*NewValue*/, int MaxValue_, bool JustInitializing, int waitbefore)
{
    // NewValue is not passed on; the helper receives the manager itself.
    ShowTextInList(*this, ControllerList, OldValue, MaxValue_, JustInitializing, waitbefore);
}
