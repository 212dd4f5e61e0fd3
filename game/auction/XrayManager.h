#pragma once
// The X-ray power-up in the garage. Its confirmation panel opens and closes
// through the common frame; a confirmation starts XrayVision's presentation.

#include "game/auction/PowerUpManagerAbstract.h"

class XrayManager : public PowerUpManager<XrayManager> {
public:
    DataManagersTypes ManagerTypeDerived() const override { return DataManagersTypes::powerUpXrayManager; }
    engine::Routine RunPanelDerived() override;
};
