#pragma once
// The hub's count of one power-up: bought or won power-ups arrive here; its
// widgets (of one class only) count up, and the garage's button of the same
// power-up, while the garage is open, learns of it at once.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/counters/DataControllerList.h"
#include "game/core/DataManagerAbstract.h"

template <typename Widget, typename GarageManager, DataManagersTypes Type>
class PowerUpShower : public DataManagerAbstract {
public:
    std::vector<engine::Ref<DataController>> ControllerList;

    DataManagersTypes ManagerType() const override { return Type; }

    void ConnectController(DataController* myController, bool DisconnectController) override
    {
        if (myController && !dynamic_cast<Widget*>(myController)) {
            engine::Log::Error("A display of the wrong class tried to connect to a power-up count: "
                               "it stays unconnected");
            return;
        }
        ConnectControllerInList(*this, ControllerList, myController, DisconnectController);
    }

    void ShowText(int OldValue, int, int MaxValue_, bool JustInitializing, int waitBefore) override
    {
        ShowTextInList(*this, ControllerList, OldValue, MaxValue_, JustInitializing, waitBefore);
    }

    void AddValue(int Value, bool CanbeMoreThanMaxvalue, bool JustInitializing, int WaitBefore) override
    {
        DataManagerAbstract::AddValue(Value, CanbeMoreThanMaxvalue, JustInitializing, WaitBefore);
        if (GarageManager* garage = GarageManager::instance) {
            garage->ChackIfAvailable();
            garage->ShowTextNoParams();
        }
    }
};
