#pragma once
// A character of the game's design data: an opponent or a portrait the
// player can choose.

#include <string>
#include <vector>

#include "game/core/records/CharacterGender.h"

struct CharacterSO {
    std::string name;  // the data asset's own name (its id in the design data), which goal texts show
    std::string CharacterName;
    CharacterGender Gender = CharacterGender::Male;
    float SoundPitch = 1.0f;     // pitch of the character's voice sounds
    std::string CharacterImage;  // picture path in data/
    int CharacterID = 0;
};

struct CharacterSOGroup {
    std::vector<const CharacterSO*> CharacterGroup;
};
