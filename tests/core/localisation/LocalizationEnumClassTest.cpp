/*
 * Checks how localisation keys are made and turned into text. A group number selects a holder
 * object, which carries a text key made of an enum type and a value, and that key leads to a text
 * id. The last test puts a small text database behind the localisation service and checks which of
 * its two inputs, a key or a plain string, ExternalLocalisationData uses as the placeholder.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/localisation/ExternalLocalisationData.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/LocalizationManager.h"

TEST(LocalizationEnumClass, EachGroupMakesItsHolderWithItsPresetKey)
{
    struct Case {
        LocalizationGroup group;
        TextKey preset;
    };
    // Each row pairs a group with the key its holder has when no value is given. The enums convert
    // to TextKey, which keeps the enum type as well as the number, so two presets with the same
    // number in different enums still differ. A new group needs a row here to be covered.
    const Case cases[] = {
        {LocalizationGroup::Scene_MainMenu, LocalizatianSceneMainMenuEnums::GameStarts},
        {LocalizationGroup::Panel_GameOptions, LocalizationPanelGameOptionsEnums::TextLanguage},
        {LocalizationGroup::Panel_ChoosePlayer, LocalizatianPanelChoosePlayerEnums::TextSetYourImageAndName},
        {LocalizationGroup::Shared_Text, LocalizatianSharedTextEnums::TextValue},
        {LocalizationGroup::Panel_ChooseLanguage, LocalizatianChooseLanguageEnums::TextEnglishLanguage},
        {LocalizationGroup::Tutorial, LocalizatianTutorialEnums::BiddingIntroduction_CityIntroduction},
        {LocalizationGroup::StorageObjectNames, StorageObjectNameEnums::AC},
        {LocalizationGroup::QuessingValue, QuessingValueEnums::SpecialItem},
        {LocalizationGroup::AuctioneerBiddingPhrases, Auctioneer_Bidding_Phrases::Anyone_for_},
        {LocalizationGroup::AuctioneerGoingonce, Auctioneer_Going_once::So__once_},
        {LocalizationGroup::AuctioneerGoingTwice, Auctioneer_Going_twice::_twice_},
        {LocalizationGroup::AuctioneerItsYours, Auctioneer_its_yours::It_is_yours_for_},
        {LocalizationGroup::AuctioneerPreBiddingPhrases, Auctioneer_Pre_Bidding_Phrases::We_are_starting_in_5_seconds},
        {LocalizationGroup::AuctioneerStartBiddingPhrases, Auctioneer_Start_Bidding_Phrases::Lets_start_at_},
        {LocalizationGroup::OpponentsBiddingPhrases, Opponents_Bidding_Phrases::Im_in_},
        {LocalizationGroup::OpponetsInitialPhrases, Opponets_Initial_Phrases::Dont_try_to_overbid_me},
        {LocalizationGroup::QuessingPricePhrasesBox, Quessing_Price_Phrases_Box::It_could_be_anything},
        {LocalizationGroup::QuessingPricePhrasesPositiveValue, Quessing_Price_Phrases_Positive_Value::At_most_},
        {LocalizationGroup::QuessingPricePhrasesZeroValue, Quessing_Price_Phrases_Zero_Value::Its_worthless},
        {LocalizationGroup::Scene_City_UI, Scene_City_UI::City_Locked},
        {LocalizationGroup::CityNames, MapCityIndex::City_01},
        {LocalizationGroup::TimeData, TimeDataEnum::Day_OneCharacter},
        {LocalizationGroup::ObjectType, ObjectType::Common},
        {LocalizationGroup::UIPanels, UIPanels::Get},
        {LocalizationGroup::Scene_Garage_UI, Scene_Garage_UI::OpponentsPanel},
        {LocalizationGroup::MultiAdsPanels, MultiAdsPanels::Accelerate_Your_Offer},
        {LocalizationGroup::AquirableTypes, GameAquirableTypes::NONE},
        {LocalizationGroup::League, LeagueUIEnum::LeagueScrore},
        {LocalizationGroup::DumpsterDiving, DumpsterDivingLocalisedEnum::Dive_Again},
        {LocalizationGroup::PawnShop, PawnShopLocalisedEnum::PawnShop},
    };
    for (const Case& c : cases) {
        auto holder = LocalizationEnumClass::SwitchLocalization(c.group);
        // A null holder must end the test here, because the next check dereferences it.
        ASSERT_TRUE(holder) << static_cast<int>(c.group);
        EXPECT_EQ(holder->LocalizationEnums(), c.preset) << static_cast<int>(c.group);
        // Create has to keep the group's enum type and replace only the value, so the expected key
        // is built from the preset's type and the number 1.
        auto made = LocalizationEnumClass::Create(c.group, 1);
        EXPECT_EQ(made->LocalizationEnums(), TextKey(c.preset.enumType, 1));
    }
    // Numbers outside the table's groups, on either side, give a null holder instead of some
    // default one, so callers have to test the result.
    EXPECT_FALSE(LocalizationEnumClass::SwitchLocalization(static_cast<LocalizationGroup>(30)));
    EXPECT_FALSE(LocalizationEnumClass::SwitchLocalization(static_cast<LocalizationGroup>(-1)));
    EXPECT_EQ(LocalizatianUIPanelStore(UIPanels::Units).LocalizationEnums(), TextKey(UIPanels::Units));
    // Goes the whole way from holder to key to text id, so a change in the numbering of the texts
    // shows up here.
    EXPECT_EQ(TextIdOf(LocalizatianStorageObjectsNames(StorageObjectNameEnums::AC).LocalizationEnums()), 3384);
}

TEST(ExternalLocalisationData, FillsThePlaceholderByKind)
{
    // The engine is made first and outlives the service, since game objects are created within it.
    engine::Engine engine;
    auto* service = engine::GameObject::Create("Texts")->AddComponent<LocalizationManager>();
    // The instance is set by hand because this test runs no engine step that could start the
    // service up.
    LocalizationManager::Instance = service;
    service->m_DefaultDatabase = {{TextId(Scene_Garage_UI::XRay), "X-Ray"}};
    auto key = std::make_shared<LocalizatianScene_Garage_UI>(Scene_Garage_UI::XRay);
    struct Case {
        TutorialCustomDataWhatToFill kind;
        const char* expected;
    };
    // Each case is given both a valid key and a string, so the kind alone decides the result: the
    // key's text, the string as it is, or nothing for the kinds that fill no text.
    for (const Case& c : {Case{TutorialCustomDataWhatToFill::TextBubbleLocalisedData, "X-Ray"},
                          Case{TutorialCustomDataWhatToFill::TextBubbleStringData, "Rusty"},
                          Case{TutorialCustomDataWhatToFill::FocusFillButton, ""},
                          Case{TutorialCustomDataWhatToFill::SkippExecution, ""}})
        EXPECT_EQ(ExternalLocalisationData(c.kind, key, "Rusty").PlaceholderText(), c.expected);
    // With a null key the localised kind gives an empty text. It must neither dereference the key
    // nor fall back to the string "x".
    EXPECT_EQ(
        ExternalLocalisationData(TutorialCustomDataWhatToFill::TextBubbleLocalisedData, nullptr, "x").PlaceholderText(),
        "");
}
