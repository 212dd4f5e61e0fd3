#pragma once
// The appraisal power-up in the garage: what the unit on auction is worth.

#include "game/auction/PowerUpManagerAbstract.h"

class ApprisalManager : public PowerUpManager<ApprisalManager> {
public:
    DataManagersTypes ManagerTypeDerived() const override { return DataManagersTypes::powerUpApprisalManager; }
    engine::Routine RunPanelDerived() override;

    // The value of everything placed in the current unit's garage, a box by its contents.
    int CalculateStoragePrice() const;
};
