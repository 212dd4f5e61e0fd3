#pragma once
// A language the game offers: design data, one row per language in
// data/Languages.json. Only enabled rows count anywhere.

#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "game/core/localisation/TextKeysMenus.h"

struct GameLanguage {
    // Name of the text resource, loaded as "Texts/<fileName>".
    std::string fileName;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    // The language's own name on its button in the language panel.
    LocalizatianChooseLanguageEnums LocalizationEnun = LocalizatianChooseLanguageEnums::TextEnglishLanguage;
    // Picture path of the flag in the data folder.
    std::string FlagImage;
    bool Enabled = true;
};

// The rows of a languages file's text; every fault is logged with the file
// and field, and a faulty file gives no rows.
std::vector<GameLanguage> ReadGameLanguages(const std::string& fileName, const std::string& json);
// The rows of data/Languages.json; none (logged) when it is missing or faulty.
std::vector<GameLanguage> LoadGameLanguages();
