#pragma once
// What the findings panel asks of the pawn shop: how many inventory places
// are free, storing a boxed item, the notice of a full inventory, and which
// findings panel is open (its boxes give their items back to it). The pawn
// shop's manager provides it; the hub builder says where to find it.

#include <functional>

#include "engine/core/Object.h"

class UI_Panel_Findings;

class FindingsPawnShop {
public:
    virtual ~FindingsPawnShop() = default;
    virtual int GetFreeInventoryCount() const = 0;
    virtual void AddItemToInventory(int ItemID, int waitBefore) = 0;
    virtual void ShowPanelIfIDontHaveFreeInventory() = 0;

    engine::Ref<UI_Panel_Findings> CurrentlyOpenFindingsPanel;

    // The running game's pawn shop, or null.
    static std::function<FindingsPawnShop*()> Find;
    static FindingsPawnShop* Current() { return Find ? Find() : nullptr; }
};
