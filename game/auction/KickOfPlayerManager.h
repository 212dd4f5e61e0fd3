#pragma once
// The kick-out power-up in the garage: one opponent leaves the auction of
// the current unit. Usable while an opponent is still in, whatever was used.

#include "game/auction/PowerUpManagerAbstract.h"

class KickOfPlayerManager : public PowerUpManager<KickOfPlayerManager> {
public:
    DataManagersTypes ManagerTypeDerived() const override { return DataManagersTypes::powerUpKickOfManager; }
    engine::Routine RunPanelDerived() override;

protected:
    bool IsAvailable() const override;
};
