#pragma once
// The hub's kick-out count, shown by KickoutController widgets and by the garage's kick-out button.

#include "game/auction/KickOfPlayerManager.h"
#include "game/auction/PowerUpCountControllers.h"
#include "game/auction/PowerUpShower.h"

class PowerUpShowerKickout : public PowerUpShower<KickoutController, KickOfPlayerManager, DataManagersTypes::powerUpKickOfShower> {};
