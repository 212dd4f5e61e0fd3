/*
 * Keeps a manager's list of displays free of duplicates and passes changes on to them. The
 * pointers are not owned, so a display must disconnect before it is destroyed.
 */
#include "game/core/DataControllerList.h"

#include <algorithm>

#include "game/core/DataController.h"

void ConnectControllerInList(std::vector<DataController*>& list, DataController* controller, bool disconnect)
{
    if (!controller) return;
    auto it = std::find(list.begin(), list.end(), controller);
    if (disconnect) {
        if (it != list.end()) list.erase(it);
        controller->connected = false;
        return;
    }
    if (it == list.end()) list.push_back(controller);
    controller->connected = true;
}

void ShowTextInList(const std::vector<DataController*>& list, int oldValue, int newValue, int maxValue,
                    bool /*justInitializing*/, int /*waitBefore*/)
{
    (void)oldValue;
    // SetText must not connect or disconnect a display, since changing the list would break this
    // loop.
    for (DataController* c : list) c->SetText(oldValue, newValue, maxValue);
}
