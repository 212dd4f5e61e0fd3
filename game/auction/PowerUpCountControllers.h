#pragma once
// Count widgets of the three power-ups, fed by the hub's showers wherever
// they are placed; they show the bare count.

#include "game/counters/DataController.h"

class XrayController : public DataController {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::powerUpXrayShower; }
};

class KickoutController : public DataController {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::powerUpKickOfShower; }
};

class ApprisalController : public DataController {
public:
    DataManagersTypes ConnectTo() const override { return DataManagersTypes::powerUpApprisalShower; }
};

// A scene marker for where the showers' widgets sit; no behaviour.
class PowerUpShowerManager : public engine::Component {};
