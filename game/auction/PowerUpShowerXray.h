#pragma once
// The hub's X-ray count, shown by XrayController widgets and by the garage's X-ray button.

#include "game/auction/XrayManager.h"
#include "game/auction/PowerUpCountControllers.h"
#include "game/auction/PowerUpShower.h"

class PowerUpShowerXray : public PowerUpShower<XrayController, XrayManager, DataManagersTypes::powerUpXrayShower> {};
