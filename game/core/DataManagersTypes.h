/*
 * Identifies the counters by fixed numbers; a power-up's Shower entry reads the same stored count
 * as its Manager entry.
 */
#pragma once

enum class DataManagersTypes : int {
    moneyManager = 0,
    diamondsManager = 1,
    energyManager = 2,
    levelUpManager = 3,
    powerUpXrayManager = 4,
    powerUpKickOfManager = 5,
    powerUpApprisalManager = 6,
    PlayerNameAndID = 7,
    Inventory = 8,
    PawnShopPeople = 9,
    powerUpXrayShower = 10,
    powerUpKickOfShower = 11,
    powerUpApprisalShower = 12,
};
