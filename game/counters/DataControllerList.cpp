/*
 * Connects displays to a counter manager and spreads each change over them, in two forms. The
 * plain form writes the given number at once. The weak-handle form reads the stored number instead
 * and either writes it or starts one count-up per display on the manager, so destroyed displays
 * are dropped rather than called.
 */
#include "game/counters/DataControllerList.h"

#include <algorithm>

#include "game/counters/DataController.h"
#include "game/core/DataManagerAbstract.h"

namespace {
// One display's count-up after a wait in game time; the number is read when the count-up
// starts, and a display gone by then is skipped.
engine::Routine ShowOneValue(engine::Ref<DataManagerAbstract> manager, int OldValue, int MaxValue_, int waitBefore,
                             engine::Ref<DataController> display, bool playsound)
{
    if (waitBefore != 0) co_await engine::Seconds(static_cast<float>(waitBefore));
    if (!manager || !display) co_return;
    // With a wait, gains from 100 to 110 and then to 130 may both be stored before the first
    // count-up starts; both then end on 130 and the label never settles on the outdated 110.
    const int now = DataManagerAbstract::GetStoredIntData(manager->ManagerType());
    engine::Routine count = display->AnimateText(OldValue, now, MaxValue_, playsound);
    co_await count;
}
} // namespace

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
    for (DataController* c : list) c->SetText(oldValue, newValue, maxValue);
}

void ConnectControllerInList(DataManagerAbstract& manager, std::vector<engine::Ref<DataController>>& list,
                             DataController* controller, bool disconnect)
{
    if (!controller) return;
    // Displays destroyed without disconnecting leave empty handles; they are removed before the
    // search so the list does not fill up with them.
    std::erase_if(list, [](const engine::Ref<DataController>& c) { return !c; });
    auto it = std::find(list.begin(), list.end(), controller);
    if (disconnect) {
        if (it != list.end()) list.erase(it);
        controller->connected = false;
        return;
    }
    // A display already listed is left alone, so connecting twice neither doubles its updates nor
    // repeats the zero add below.
    if (it != list.end()) return;
    list.emplace_back(controller);
    controller->connected = true;
    // The base add, never an override: connecting must not touch a manager's own state.
    manager.DataManagerAbstract::AddValue(0, true, true, 0);
}

void ShowTextInList(DataManagerAbstract& manager, std::vector<engine::Ref<DataController>>& list, int oldValue,
                    int maxValue, bool justInitializing, int waitBefore)
{
    std::erase_if(list, [](const engine::Ref<DataController>& c) { return !c; });
    const int stored = DataManagerAbstract::GetStoredIntData(manager.ManagerType());
    for (size_t k = 0; k < list.size(); ++k) {
        if (justInitializing)
            list[k]->SetText(oldValue, stored, maxValue);
        else
            manager.StartRoutine(
                ShowOneValue(engine::Ref<DataManagerAbstract>(&manager), oldValue, maxValue, waitBefore, list[k], k == 0));
    }
}
