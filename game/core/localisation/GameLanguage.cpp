/*
 * Reads the language rows from JSON text or from the data file. Both entry points load a local
 * DataRegistry through ReadRow, and Rows then checks the result and copies it out, so they share
 * the same field rules and the same error handling.
 */
#include "game/core/localisation/GameLanguage.h"

#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/Resources.h"

namespace {

const engine::EnumNames<engine::SystemLanguage>& LanguageNames()
{
    // Built on first use and then kept. The loop takes the numbers from 0 up to and including
    // Unknown, so a language numbered above Unknown would have no name here.
    static const engine::EnumNames<engine::SystemLanguage> names = [] {
        engine::EnumNames<engine::SystemLanguage> out;
        for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
            auto language = static_cast<engine::SystemLanguage>(i);
            out.emplace_back(engine::SystemLanguageName(language), language);
        }
        return out;
    }();
    return names;
}

const engine::EnumNames<LocalizatianChooseLanguageEnums>& ButtonTextNames()
{
    using E = LocalizatianChooseLanguageEnums;
    // These strings are the spellings accepted in the data, so a corrected spelling here would
    // have to be made in the data too.
    static const engine::EnumNames<E> names = {
        {"TextChooseLanguage", E::TextChooseLanguage},     {"TextEnglishLanguage", E::TextEnglishLanguage},
        {"TextCzechLanguage", E::TextCzechLanguage},       {"TextGermanLanguage", E::TextGermanLanguage},
        {"TextChineseLanguage", E::TextChineseLanguage},   {"TextSpanishLanguage", E::TextSpanishLanguage},
        {"TextFrenchLanguage", E::TextFrenchLanguage},     {"TextItialianLanguage", E::TextItialianLanguage},
        {"TextJapaneseLanguage", E::TextJapaneseLanguage}, {"TextKoreanLanguage", E::TextKoreanLanguage},
        {"TextPortugalLanguage", E::TextPortugalLanguage}, {"TextRussianLanguage", E::TextRussianLanguage},
    };
    return names;
}

GameLanguage ReadRow(engine::DataReader& r)
{
    GameLanguage row;
    row.fileName = r.String("fileName", false);
    row.language = r.Enum("language", LanguageNames());
    row.LocalizationEnun = r.Enum("LocalizationEnun", ButtonTextNames());
    row.FlagImage = r.OptionalString("FlagImage", "");
    // A row without this field counts as enabled. Disabled rows are returned as well, so callers
    // must test Enabled.
    row.Enabled = r.OptionalBool("Enabled", true);
    return row;
}

std::vector<GameLanguage> Rows(engine::DataRegistry& data)
{
    std::vector<GameLanguage> rows;
    // Finish must succeed before any row is taken: one fault gives an empty list, not a partial
    // one.
    if (!data.Finish()) {
        engine::Log::Error(data.ErrorReport());
        return rows;
    }
    // Rows are copied because the registry they belong to is a local of the caller and ends with
    // it.
    for (const GameLanguage* row : data.All<GameLanguage>()) rows.push_back(*row);
    return rows;
}

} // namespace

std::vector<GameLanguage> ReadGameLanguages(const std::string& fileName, const std::string& json)
{
    engine::DataRegistry data;
    data.LoadText<GameLanguage>(fileName, json, ReadRow);
    return Rows(data);
}

std::vector<GameLanguage> LoadGameLanguages()
{
    engine::DataRegistry data;
    data.LoadFile<GameLanguage>("Languages.json", ReadRow);
    return Rows(data);
}
