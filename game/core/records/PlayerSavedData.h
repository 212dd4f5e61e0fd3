/*
 * Holds one player's values as plain data and names each stored one once in Fields(), the list
 * that writing, reading and the JSON view work from. A record made without arguments is a starting
 * player, set up by the member initialisers. Nothing here checks a range, so code that changes a
 * counter has to keep its limits itself.
 */
#pragma once
// The player's profile and counters (slot PlayerData). Members in stored order.

#include <string>

#include "game/core/records/CharacterGender.h"
#include "game/core/records/RecordFields.h"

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

    static constexpr const char* ClassName = "PlayerSavedData";
    static constexpr auto Fields()
    {
        using namespace records;
        using R = PlayerSavedData;
        // PlayerNameIsNull has no entry of its own: it travels with PlayerName. Adding, dropping
        // or moving an entry changes the stored layout.
        return std::make_tuple(Int32("PlayerPictureID", &R::PlayerPictureID),
                               String("PlayerName", &R::PlayerName, &R::PlayerNameIsNull),
                               Enum("playerGender", "CharacterGender", &R::playerGender),
                               Int32("LevelPoints", &R::LevelPoints), Int32("PlayerLevel", &R::PlayerLevel),
                               Int32("EnergyCount", &R::EnergyCount), Int32("DimondsCount", &R::DimondsCount),
                               Int32("MoneyCount", &R::MoneyCount), Int32("PowerupKickofCount", &R::PowerupKickofCount),
                               Int32("PowerupXrayCount", &R::PowerupXrayCount),
                               Int32("PowerupApprisalCount", &R::PowerupApprisalCount));
    }

    // Keeps the starting values above. The other constructor takes nine ints, so swapped arguments
    // still compile: level comes before levelPoints there, while the members run the other way.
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
