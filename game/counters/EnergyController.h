#pragma once
// The energy display: the number over the maximum, green above it, and the
// countdown to the next unit while energy regenerates.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/counters/DataControllerAquirable.h"

class EnergyController : public DataControllerAquirable {
public:
    engine::Ref<engine::GameObject> TimerParent;  // may be absent
    engine::Ref<engine::Text> TimerText;          // may be absent

    DataManagersTypes ConnectTo() const override { return DataManagersTypes::energyManager; }
    std::string GetString(int oldValue, int newValue, int MaxValue) override;
    // Opens the store on Energy.
    void SetBuyMoreButtonEvent() override;
};
