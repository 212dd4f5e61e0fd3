#pragma once
// The hub's appraisal count, shown by ApprisalController widgets and by the garage's appraisal button.

#include "game/auction/ApprisalManager.h"
#include "game/auction/PowerUpCountControllers.h"
#include "game/auction/PowerUpShower.h"

class PowerUpShowerApprisal : public PowerUpShower<ApprisalController, ApprisalManager, DataManagersTypes::powerUpApprisalShower> {};
