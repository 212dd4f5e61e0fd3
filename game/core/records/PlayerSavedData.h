#pragma once
// The player's profile and counters (slot PlayerData). Members in stored order.

#include <string>

#include "game/core/records/CharacterGender.h"

struct PlayerSavedData {
    int PlayerPictureID = -1;
    std::string PlayerName = "Nick";
    bool PlayerNameIsNull = false;  // the stored stream may hold a null name
    CharacterGender playerGender = CharacterGender::Male;
    int LevelPoints = 0;
    int PlayerLevel = 1;
    int EnergyCount = 30;
    int DimondsCount = 10;
    int MoneyCount = 2000;
    int PowerupKickofCount = 3;
    int PowerupXrayCount = 2;
    int PowerupApprisalCount = 3;

    PlayerSavedData() = default;
    // Argument order as the game's constructor takes them (not member order).
    PlayerSavedData(int pictureId, CharacterGender gender, std::string name, int level, int levelPoints, int energy,
                    int diamonds, int money, int kickout, int xray, int apprisal)
        : PlayerPictureID(pictureId), PlayerName(std::move(name)), playerGender(gender), LevelPoints(levelPoints),
          PlayerLevel(level), EnergyCount(energy), DimondsCount(diamonds), MoneyCount(money),
          PowerupKickofCount(kickout), PowerupXrayCount(xray), PowerupApprisalCount(apprisal)
    {
    }
};
