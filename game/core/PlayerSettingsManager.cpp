/*
 * Reads and writes the player's identity directly in the live save record, and turns ids into
 * portraits, genders and silhouettes. The stored data has no copy here, so a change shows in the
 * record at once, but nothing here writes it to disk.
 */
#include "game/core/PlayerSettingsManager.h"

#include "engine/core/Log.h"
#include "engine/serial/DotNetRandom.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"

PlayerNameIDData PlayerSettingsManager::GetStoredPlayerData()
{
    PlayerSavedData* p = SaveLoadManager::LivePlayerData();
    // Without a live record the caller gets the defaults: an empty name, Male and picture id -1.
    if (!p) return {};
    return PlayerNameIDData(p->PlayerName, p->PlayerPictureID, p->playerGender);
}

PlayerNameIDData PlayerSettingsManager::SetStoredPlayerData(const PlayerNameIDData& playerData)
{
    if (PlayerSavedData* p = SaveLoadManager::LivePlayerData()) {
        p->PlayerName = playerData.Pname;
        // The null flag is separate from the text, so even an empty name now counts as present.
        p->PlayerNameIsNull = false;
        p->PlayerPictureID = playerData.PID;
        p->playerGender = playerData.gender;
    }
    return PlayerNameIDData(playerData.Pname, playerData.PID, playerData.gender);
}

const CharacterSO* PlayerSettingsManager::GetCharacterSOFromGroupByID(int Id) const
{
    const auto& group = yourCharacter.CharacterGroup;
    if (group.empty()) return nullptr;
    if (Id < 0 || Id >= static_cast<int>(group.size())) {
        engine::Log::Warning(engine::Log::Str("Player picture id ", Id, " is outside the ", group.size(),
                                              " portraits: the first portrait is used"));
        Id = 0;
    }
    return group[Id];
}

const CharacterSO* PlayerSettingsManager::GetOpponentSOFromGroupByID(int Id) const
{
    const auto& group = AllOpponents.CharacterGroup;
    if (Id < 1 || Id > static_cast<int>(group.size())) return nullptr;
    // Id 1 is element 0, and id 0 has already been turned away.
    return group[Id - 1];
}

CharacterGender PlayerSettingsManager::GenderOfIndex(int index, int count)
{
    // Integer halving gives the odd one to the women: of 5 portraits, 0 and 1 are Male, 2 to 4
    // Female.
    return index >= count / 2 ? CharacterGender::Female : CharacterGender::Male;
}

const std::string* PlayerSettingsManager::GiveMeRandomSilhuette(CharacterGender characterGender, int Seed) const
{
    engine::DotNetRandom random(Seed);
    const std::vector<std::string>* list = nullptr;
    if (characterGender == CharacterGender::Male) list = &ManSilhuette;
    if (characterGender == CharacterGender::Female) list = &WomenSilhuette;
    if (!list || list->empty()) return nullptr;
    // The same seed and list length give the same entry.
    return &(*list)[random.Next(0, static_cast<int>(list->size()))];
}
