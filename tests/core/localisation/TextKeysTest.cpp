/*
 * Guards the numeric ids that tie enumeration values to texts, and the committed resources written
 * against those ids. Fixed pairs pin single ids, while sweeps with ForEachTextKey check that no id
 * is shared and that the resources and the keys cover each other in both directions. The resources
 * go through the parser the service offers, so a line it would skip is noticed here. The last test
 * reads language rows from inline JSON.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/localisation/GameLanguage.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/TextKeys.h"

TEST(TextKeys, IdsTheResourcesWereWrittenAgainst)
{
    struct Case {
        TextKey key;
        int id;
    };
    // The ids are written out as numbers and not computed, so an enumerator inserted or moved in a
    // way that shifts the ids fails here instead of quietly showing another text. The storage
    // names are sampled most because their ids are spread from 1000 to 4029 with gaps between the
    // runs, for instance from 1027 to 2000.
    const Case cases[] = {
        {LocalizatianSharedTextEnums::TextOK, 10000},
        {LocalizatianSharedTextEnums::WatchXAds, 10005},
        {UIPanels::Quit_Game, 315},
        {UIPanels::Double_Reward, 318},
        {Scene_Garage_UI::Tap_to_collect, 534},
        {Scene_Garage_UI::FreePowerUp, 516},
        {Scene_Garage_UI::Do_you_want_to_kick_XY, 525},
        {LocalizatianSceneMainMenuEnums::GameTitle, 1},
        {LocalizatianChooseLanguageEnums::TextRussianLanguage, 41},
        {QuessingValueEnums::ItemFromCollection, 98},
        {Quessing_Price_Phrases_Zero_Value::Its_worthless, 143},
        {TimeDataEnum::Second_WholeString, 187},
        {AuctionType::Weekly, 192},
        {Scene_City_UI::Daily_auction, 207},
        {MultiAdsPanels::Watch, 233},
        {MapCityIndex::City_10, 259},
        {GameAquirableTypes::Money, 291},
        {GameAquirableTypes::PowerupKickout, 296},
        {DumpsterDivingLocalisedEnum::Choose_a_dumpster, 430},
        {LeagueType::Diamond, 449},
        {LeagueUIEnum::League_finished, 464},
        {PawnShopLocalisedEnum::TakeToInventory, 640},
        {ObjectCategory::NONE, 816},
        {ObjectType::_BOX, 994},
        {StorageObjectNameEnums::Box, 1000},
        {StorageObjectNameEnums::Storage_Crate_2, 1027},
        {StorageObjectNameEnums::_80s_Collection, 2000},
        {StorageObjectNameEnums::_80s_tv, 2005},
        {StorageObjectNameEnums::Antique_plate_collection, 2010},
        {StorageObjectNameEnums::Gym_Equipment, 2110},
        {StorageObjectNameEnums::Wooden_Wagon_2, 2284},
        {StorageObjectNameEnums::Ancient__Vase_2, 3000},
        {StorageObjectNameEnums::AC, 3384},
        {StorageObjectNameEnums::Tyre, 3425},
        {StorageObjectNameEnums::Vase_12, 4000},
        {StorageObjectNameEnums::Teapot_1, 4029},
        {LocalizatianTutorialEnums::BiddingIntroduction_CityIntroduction, 5000},
        {LocalizatianTutorialEnums::City01BossDefeated_BackInCityFromDefeatingCity01Boss_1, 5018},
        {LocalizatianTutorialEnums::PawnShopPawningFirstBoughtItem_PawnShopPawningFirstBoughtItem_2, 5079},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextIdOf(c.key), c.id) << "enumeration " << static_cast<int>(c.key.enumType) << " value "
                                         << c.key.value;
}

// Id 0 means that there is no text. A value outside its enumeration has to give 0 as well, never
// the id of a neighbouring enumeration, which would show an unrelated text.
TEST(TextKeys, ValuesWithoutATextHaveIdZero)
{
    EXPECT_EQ(TextIdOf(GameAquirableTypes::NONE), 0);
    ForEachTextKey([](TextKey key) {
        // Lets an enumeration through only at its value 0, so the two outside values are tried
        // once for it and not again for each of its keys.
        if (key.value != 0) return;
        for (int outside : {-1, 100000})
            EXPECT_EQ(TextIdOf(TextKey(key.enumType, outside)), 0) << static_cast<int>(key.enumType) << " " << outside;
    });
    EXPECT_EQ(TextIdOf(TextKey(TextKeyEnum::StorageObjectNameEnums, 637)), 0);
    EXPECT_EQ(TextIdOf(TextKey(TextKeyEnum::MapCityIndex, 10)), 0);
}

TEST(TextKeys, EveryIdIsPositiveAndUsedOnce)
{
    // Remembers which key took an id first. On a clash emplace leaves that entry alone and returns
    // it, so the message can name both keys.
    std::map<int, TextKey> seen;
    ForEachTextKey([&](TextKey key) {
        const int id = TextIdOf(key);
        // Keys without a text all share 0, so they are left out of the uniqueness check.
        if (id == 0) return;
        EXPECT_GT(id, 0);
        auto [it, added] = seen.emplace(id, key);
        EXPECT_TRUE(added) << "id " << id << " of enumeration " << static_cast<int>(key.enumType) << " value "
                           << key.value << " is also enumeration " << static_cast<int>(it->second.enumType) << " value "
                           << it->second.value;
    });
    // The fixed total catches a sweep that visits too few keys, since an empty one would pass
    // every check above. It has to be changed together with the set of keys that have a text.
    EXPECT_EQ(seen.size(), 1008u);
}

// The committed design data: the language rows and one resource per enabled row.
TEST(TextResources, EveryEnabledLanguageHasATextForEveryIdAndNoStrayLines)
{
    const std::vector<GameLanguage> rows = LoadGameLanguages();
    // Without rows the loop would check nothing and pass.
    ASSERT_FALSE(rows.empty());
    bool english = false;
    for (const GameLanguage& row : rows) {
        // A disabled row needs neither a flag image nor a text resource, so a language can be
        // listed before its files are there.
        if (!row.Enabled) continue;
        english = english || row.language == engine::SystemLanguage::English;
        EXPECT_TRUE(engine::Resources::Exists(row.FlagImage, ".png")) << row.FlagImage;
        const std::optional<std::string> text = engine::Resources::LoadText("Texts/" + row.fileName);
        ASSERT_TRUE(text) << row.fileName;
        const std::vector<std::string> lines = LocalizationManager::SplitLines(*text);
        LocalizationManager::TextTable table;
        LocalizationManager::CreateDatabase(lines, table, row.fileName);
        // A line that does not parse, or that repeats an id, adds no entry and makes the table
        // smaller than the list of lines.
        EXPECT_EQ(table.size(), lines.size()) << row.fileName << ": every line is an entry";
        // Collects the ids that have a key while the texts are checked, for the way back: the loop
        // after the sweep finds texts in the resource that no key can reach.
        std::set<int> ids;
        ForEachTextKey([&](TextKey key) {
            const int id = TextIdOf(key);
            if (id == 0) return;
            ids.insert(id);
            auto it = table.find(id);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << row.fileName << " lacks id " << id;
        });
        for (const auto& [id, t] : table) EXPECT_TRUE(ids.count(id)) << row.fileName << ": id " << id << " has no key";
    }
    EXPECT_TRUE(english) << "the fallback relies on an enabled English row";
}

// A Czech line copied from the English file would pass the completeness test, so a sample of texts
// has to differ between the two languages. Looking them up with at makes a missing id fail the
// test.
TEST(TextResources, CzechHasItsOwnTextsOnTheMainRoad)
{
    const auto load = [](const char* file) {
        LocalizationManager::TextTable table;
        LocalizationManager::CreateDatabase(LocalizationManager::SplitLines(*engine::Resources::LoadText(file)), table);
        return table;
    };
    const auto english = load("Texts/English");
    const auto czech = load("Texts/Czech");
    for (TextKey key :
         {TextKey(LocalizatianSceneMainMenuEnums::GameStarts), TextKey(LocalizationPanelGameOptionsEnums::TextOptions),
          TextKey(UIPanels::Quit_Game), TextKey(UIPanels::want_to_quit_the_game), TextKey(Scene_Garage_UI::Bid),
          TextKey(Scene_Garage_UI::Results), TextKey(Scene_Garage_UI::Tap_to_collect),
          TextKey(Auctioneer_its_yours::It_is_yours_for_), TextKey(LocalizatianSharedTextEnums::Yes),
          TextKey(StorageObjectNameEnums::AC), TextKey(StorageObjectNameEnums::Cardboard_Box_3),
          TextKey(PawnShopLocalisedEnum::TakeToInventory), TextKey(MultiAdsPanels::Watch_ads_to_get_some_energy),
          TextKey(LocalizatianTutorialEnums::BiddingIntroduction_BiddingIntroduction)}) {
        const int id = TextIdOf(key);
        EXPECT_NE(czech.at(id), english.at(id)) << "id " << id;
    }
}

// "Klingon" is no known language, and a single bad value costs the whole file: the result is empty
// and the log names the field.
TEST(GameLanguageRows, AFaultyFileGivesNoRowsAndNamesTheField)
{
    engine::LogCapture log;
    EXPECT_TRUE(ReadGameLanguages("Languages.json", R"([{"id": "X", "fileName": "X", "language": "Klingon",
                                                         "LocalizationEnun": "TextEnglishLanguage"}])")
                    .empty());
    EXPECT_TRUE(log.Contains("language"));
    // Reading keeps disabled rows, so leaving them out is up to whoever uses the list.
    const auto rows = ReadGameLanguages("Languages.json", R"([{"id": "Cz", "fileName": "Czech", "language": "Czech",
        "LocalizationEnun": "TextCzechLanguage", "Enabled": false}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].language, engine::SystemLanguage::Czech);
    EXPECT_EQ(rows[0].LocalizationEnun, LocalizatianChooseLanguageEnums::TextCzechLanguage);
    EXPECT_FALSE(rows[0].Enabled);
}
