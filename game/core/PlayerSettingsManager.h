#pragma once
// The player's name, picture and gender, and the character lookups for the
// player and the opponents.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/CharacterSO.h"
#include "game/core/records/CharacterGender.h"

struct PlayerNameIDData {
    std::string Pname;
    CharacterGender gender = CharacterGender::Male;
    int PID = -1;
    PlayerNameIDData() = default;
    PlayerNameIDData(std::string pname, int pID, CharacterGender g) : Pname(std::move(pname)), gender(g), PID(pID) {}
};

class PlayerSettingsManager : public engine::Component {
public:
    CharacterSOGroup yourCharacter;
    CharacterSOGroup AllOpponents;
    std::vector<std::string> WomenSilhuette;
    std::vector<std::string> ManSilhuette;

    static PlayerNameIDData GetStoredPlayerData();
    static PlayerNameIDData SetStoredPlayerData(const PlayerNameIDData& playerData);

    // 0-based; an id outside the group reads as the first portrait.
    const CharacterSO* GetCharacterSOFromGroupByID(int Id) const;
    // 1-based person ids; outside the group gives nothing.
    const CharacterSO* GetOpponentSOFromGroupByID(int Id) const;
    // Gender of a portrait index: the first half of the group are men.
    static CharacterGender GenderOfIndex(int index, int count);
    // Nothing in the game calls it; kept for the portrait tools.
    const std::string* GiveMeRandomSilhuette(CharacterGender characterGender, int Seed) const;
};
