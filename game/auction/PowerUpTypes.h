#pragma once
// The three consumable power-ups, and the input of the panel that grants one.

#include "game/ui/PanelDataClass.h"

enum class PowerUpTypes : int { Apprisal = 0, Xray = 1, Kickof = 2 };

inline constexpr int kPowerUpTypesCount = 3;

class PowerUpsData : public PanelDataClass {
public:
    PowerUpTypes PowerUpToReceive = PowerUpTypes::Apprisal;

    explicit PowerUpsData(PowerUpTypes powerUp) : PowerUpToReceive(powerUp) {}
};
