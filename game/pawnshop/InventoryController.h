#pragma once
// The on-screen inventory counter: the count of occupied places, a slash and
// 7; its button opens the inventory to look at.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/counters/DataController.h"

class InventoryController : public DataController {
public:
    engine::Ref<engine::Button> BuyMoreButton;

    DataManagersTypes ConnectTo() const override { return DataManagersTypes::Inventory; }
    std::string GetString(int oldValue, int newValue, int MaxValue) override;
    void OnEnable() override;
    void SetBuyMoreButtonEvent();
};
