/*
 * Lets text keys of many different enums be handled through one base type. Create turns a group
 * and a number into the holder for that group's enum, and SwitchLocalization does the same with a
 * preset key for the group. Code with only a base pointer calls LocalizationEnums to get a
 * TextKey, which the text service can turn into text. A new group needs a case in both switches,
 * or the one without it returns null.
 */
#include "game/core/localisation/LocalizationEnumClass.h"

namespace
{
// Holder is the class to build and E the enum its constructor takes. The two are named separately
// at each call, so they have to be kept matching by hand.
template <typename Holder, typename E>
std::shared_ptr<LocalizationEnumClass> Make(int value)
{
    // The cast checks no range: a number without an enumerator still produces a holder, so a wrong
    // value shows up only when its text is looked up.
    return std::make_shared<Holder>(static_cast<E>(value));
}
} // namespace

// The accessors from here on differ only in the member they read. Callers see a TextKey whichever
// enum the holder was made for, so they need not know the group.
TextKey LocalizationMainMenu::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizationPanelGameOptions::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizationPanelChoosePlayer::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizationSharedText::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianChooseLanguage::LocalizationEnums() const { return LocalizationEnum; }
// Some holders keep their key under a name of their own, as here; the shared accessor hides that
// difference from callers.
TextKey LocalizatianTutorial::LocalizationEnums() const { return TutorialEnum; }
TextKey LocalizatianStorageObjectsNames::LocalizationEnums() const { return ObjectNameEnum; }
TextKey LocalizatianQuessingValue::LocalizationEnums() const { return QuessingValueEnum; }
// The auction phrases are split over several holders, one for each phrase list, so a key from one
// list stays distinct from a key with the same number in another.
TextKey LocalizatianAuctioneer_Bidding_Phrases::LocalizationEnums() const { return AuctioneerBiddingPhrases; }
TextKey LocalizatianAuctioneer_Going_once::LocalizationEnums() const { return AuctioneerGoingonce; }
TextKey LocalizatianAuctioneer_Going_twice::LocalizationEnums() const { return AuctioneerGoingTwice; }
TextKey LocalizatianAuctioneer_its_yours::LocalizationEnums() const { return AuctioneerItsYours; }
TextKey LocalizatianAuctioneer_Pre_Bidding_Phrases::LocalizationEnums() const { return AuctioneerPreBiddingPhrases; }
TextKey LocalizatianAuctioneer_Start_Bidding_Phrases::LocalizationEnums() const
{
    return AuctioneerStartBiddingPhrases;
}
TextKey LocalizatianOpponents_Bidding_Phrases::LocalizationEnums() const { return OpponentsBiddingPhrases; }
TextKey LocalizatianOpponets_Initial_Phrases::LocalizationEnums() const { return OpponetsInitialPhrases; }
// The price phrases are likewise split into box, positive value and zero value, each with its own
// enum.
TextKey LocalizatianQuessing_Price_Phrases_Box::LocalizationEnums() const { return QuessingPricePhrasesBox; }
TextKey LocalizatianQuessing_Price_Phrases_Positive_Value::LocalizationEnums() const
{
    return QuessingPricePhrasesPositiveValue;
}
TextKey LocalizatianQuessing_Price_Phrases_Zero_Value::LocalizationEnums() const
{
    return QuessingPricePhrasesZeroValue;
}
TextKey LocalizatianSceneCity::LocalizationEnums() const { return LocalizationEnum; }
// This holder reads CityNamesEnum, unlike its neighbours, which read LocalizationEnum.
TextKey LocalizatianCityNames::LocalizationEnums() const { return CityNamesEnum; }
TextKey LocalizatianTimeData::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianObjectType::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianUIPanels::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianScene_Garage_UI::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianMultiAdsPanels::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianGameAquirableTypes::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianLeagueUIEnum::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianDumpsterDivingLocalisedEnum::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianPawnShop::LocalizationEnums() const { return LocalizationEnum; }
TextKey LocalizatianUIPanelStore::LocalizationEnums() const { return LocalizationEnum; }

// Makes a new holder on each call and shares its ownership with the caller. Two calls with the
// same arguments give separate objects, so compare the keys they return and not the pointers.
std::shared_ptr<LocalizationEnumClass> LocalizationEnumClass::Create(LocalizationGroup group, int value)
{
    // The group decides which enum the number belongs to. The value 0 under Tutorial becomes a
    // LocalizatianTutorialEnums, while 0 under CityNames becomes a MapCityIndex, so a stored
    // number means nothing without its group.
    switch (group) {
    case LocalizationGroup::Scene_MainMenu: return Make<LocalizationMainMenu, LocalizatianSceneMainMenuEnums>(value);
    case LocalizationGroup::Panel_GameOptions:
        return Make<LocalizationPanelGameOptions, LocalizationPanelGameOptionsEnums>(value);
    case LocalizationGroup::Panel_ChoosePlayer:
        return Make<LocalizationPanelChoosePlayer, LocalizatianPanelChoosePlayerEnums>(value);
    case LocalizationGroup::Shared_Text: return Make<LocalizationSharedText, LocalizatianSharedTextEnums>(value);
    // The enum here is the one GameLanguage rows use for the name on a language's button.
    case LocalizationGroup::Panel_ChooseLanguage:
        return Make<LocalizatianChooseLanguage, LocalizatianChooseLanguageEnums>(value);
    case LocalizationGroup::Tutorial: return Make<LocalizatianTutorial, LocalizatianTutorialEnums>(value);
    case LocalizationGroup::StorageObjectNames:
        return Make<LocalizatianStorageObjectsNames, StorageObjectNameEnums>(value);
    case LocalizationGroup::QuessingValue: return Make<LocalizatianQuessingValue, QuessingValueEnums>(value);
    // Group names and enum names differ in their underscores from here on: the group
    // AuctioneerBiddingPhrases goes with the enum Auctioneer_Bidding_Phrases.
    case LocalizationGroup::AuctioneerBiddingPhrases:
        return Make<LocalizatianAuctioneer_Bidding_Phrases, Auctioneer_Bidding_Phrases>(value);
    case LocalizationGroup::AuctioneerGoingonce:
        return Make<LocalizatianAuctioneer_Going_once, Auctioneer_Going_once>(value);
    case LocalizationGroup::AuctioneerGoingTwice:
        return Make<LocalizatianAuctioneer_Going_twice, Auctioneer_Going_twice>(value);
    case LocalizationGroup::AuctioneerItsYours:
        return Make<LocalizatianAuctioneer_its_yours, Auctioneer_its_yours>(value);
    case LocalizationGroup::AuctioneerPreBiddingPhrases:
        return Make<LocalizatianAuctioneer_Pre_Bidding_Phrases, Auctioneer_Pre_Bidding_Phrases>(value);
    case LocalizationGroup::AuctioneerStartBiddingPhrases:
        return Make<LocalizatianAuctioneer_Start_Bidding_Phrases, Auctioneer_Start_Bidding_Phrases>(value);
    case LocalizationGroup::OpponentsBiddingPhrases:
        return Make<LocalizatianOpponents_Bidding_Phrases, Opponents_Bidding_Phrases>(value);
    case LocalizationGroup::OpponetsInitialPhrases:
        return Make<LocalizatianOpponets_Initial_Phrases, Opponets_Initial_Phrases>(value);
    case LocalizationGroup::QuessingPricePhrasesBox:
        return Make<LocalizatianQuessing_Price_Phrases_Box, Quessing_Price_Phrases_Box>(value);
    case LocalizationGroup::QuessingPricePhrasesPositiveValue:
        return Make<LocalizatianQuessing_Price_Phrases_Positive_Value, Quessing_Price_Phrases_Positive_Value>(value);
    case LocalizationGroup::QuessingPricePhrasesZeroValue:
        return Make<LocalizatianQuessing_Price_Phrases_Zero_Value, Quessing_Price_Phrases_Zero_Value>(value);
    case LocalizationGroup::Scene_City_UI: return Make<LocalizatianSceneCity, Scene_City_UI>(value);
    // The enum type does not follow the group's name here: CityNames is keyed by MapCityIndex, so
    // the numbers passed in must be values of that enum.
    case LocalizationGroup::CityNames: return Make<LocalizatianCityNames, MapCityIndex>(value);
    case LocalizationGroup::TimeData: return Make<LocalizatianTimeData, TimeDataEnum>(value);
    case LocalizationGroup::ObjectType: return Make<LocalizatianObjectType, ObjectType>(value);
    case LocalizationGroup::UIPanels: return Make<LocalizatianUIPanels, UIPanels>(value);
    case LocalizationGroup::Scene_Garage_UI: return Make<LocalizatianScene_Garage_UI, Scene_Garage_UI>(value);
    case LocalizationGroup::MultiAdsPanels: return Make<LocalizatianMultiAdsPanels, MultiAdsPanels>(value);
    // The group is AquirableTypes, but its enum is GameAquirableTypes and its holder
    // LocalizatianGameAquirableTypes.
    case LocalizationGroup::AquirableTypes: return Make<LocalizatianGameAquirableTypes, GameAquirableTypes>(value);
    case LocalizationGroup::League: return Make<LocalizatianLeagueUIEnum, LeagueUIEnum>(value);
    case LocalizationGroup::DumpsterDiving:
        return Make<LocalizatianDumpsterDivingLocalisedEnum, DumpsterDivingLocalisedEnum>(value);
    case LocalizationGroup::PawnShop: return Make<LocalizatianPawnShop, PawnShopLocalisedEnum>(value);
    }
    // Reached when the group matches no case, for example a number cast to LocalizationGroup from
    // data. Callers must be ready for null.
    return nullptr;
}

// Gives a group's holder with a preset key, for when only the group is known. It goes through
// Create, so the pairing of group, holder and enum is kept in one place and only the starting
// value is chosen here.
std::shared_ptr<LocalizationEnumClass> LocalizationEnumClass::SwitchLocalization(LocalizationGroup group)
{
    switch (group) {
    case LocalizationGroup::Scene_MainMenu:
        // Where an enumerator is named, the preset follows it even if the enum is renumbered; the
        // cast to int only serves Create, which casts it back to the same enum.
        return Create(group, static_cast<int>(LocalizatianSceneMainMenuEnums::GameStarts));
    case LocalizationGroup::Panel_GameOptions:
        return Create(group, static_cast<int>(LocalizationPanelGameOptionsEnums::TextLanguage));
    case LocalizationGroup::Panel_ChoosePlayer:
        return Create(group, static_cast<int>(LocalizatianPanelChoosePlayerEnums::TextSetYourImageAndName));
    case LocalizationGroup::Shared_Text: return Create(group, static_cast<int>(LocalizatianSharedTextEnums::TextValue));
    case LocalizationGroup::Panel_ChooseLanguage:
        return Create(group, static_cast<int>(LocalizatianChooseLanguageEnums::TextEnglishLanguage));
    // A bare number is tied to the numbering of LocalizatianTutorialEnums: if that enum is
    // renumbered, this preset silently becomes another key. The same holds for the other bare
    // numbers below.
    case LocalizationGroup::Tutorial: return Create(group, 0);
    case LocalizationGroup::StorageObjectNames: return Create(group, static_cast<int>(StorageObjectNameEnums::AC));
    case LocalizationGroup::QuessingValue: return Create(group, static_cast<int>(QuessingValueEnums::SpecialItem));
    case LocalizationGroup::AuctioneerBiddingPhrases:
        return Create(group, static_cast<int>(Auctioneer_Bidding_Phrases::Anyone_for_));
    case LocalizationGroup::AuctioneerGoingonce:
        return Create(group, static_cast<int>(Auctioneer_Going_once::So__once_));
    case LocalizationGroup::AuctioneerGoingTwice:
        return Create(group, static_cast<int>(Auctioneer_Going_twice::_twice_));
    case LocalizationGroup::AuctioneerItsYours:
        return Create(group, static_cast<int>(Auctioneer_its_yours::It_is_yours_for_));
    case LocalizationGroup::AuctioneerPreBiddingPhrases:
        return Create(group, static_cast<int>(Auctioneer_Pre_Bidding_Phrases::We_are_starting_in_5_seconds));
    case LocalizationGroup::AuctioneerStartBiddingPhrases:
        return Create(group, static_cast<int>(Auctioneer_Start_Bidding_Phrases::Lets_start_at_));
    case LocalizationGroup::OpponentsBiddingPhrases:
        return Create(group, static_cast<int>(Opponents_Bidding_Phrases::Im_in_));
    case LocalizationGroup::OpponetsInitialPhrases:
        return Create(group, static_cast<int>(Opponets_Initial_Phrases::Dont_try_to_overbid_me));
    case LocalizationGroup::QuessingPricePhrasesBox:
        return Create(group, static_cast<int>(Quessing_Price_Phrases_Box::It_could_be_anything));
    case LocalizationGroup::QuessingPricePhrasesPositiveValue:
        return Create(group, static_cast<int>(Quessing_Price_Phrases_Positive_Value::At_most_));
    case LocalizationGroup::QuessingPricePhrasesZeroValue:
        return Create(group, static_cast<int>(Quessing_Price_Phrases_Zero_Value::Its_worthless));
    case LocalizationGroup::Scene_City_UI: return Create(group, 0);
    // Create casts this 0 to MapCityIndex, so the preset is the city with value 0.
    case LocalizationGroup::CityNames: return Create(group, 0);
    case LocalizationGroup::TimeData: return Create(group, static_cast<int>(TimeDataEnum::Day_OneCharacter));
    case LocalizationGroup::ObjectType: return Create(group, 0);
    case LocalizationGroup::UIPanels: return Create(group, static_cast<int>(UIPanels::Get));
    case LocalizationGroup::Scene_Garage_UI: return Create(group, static_cast<int>(Scene_Garage_UI::OpponentsPanel));
    // The 4 is a value of MultiAdsPanels. DumpsterDiving below also passes 4, but there it becomes
    // a DumpsterDivingLocalisedEnum, so the two presets are unrelated keys.
    case LocalizationGroup::MultiAdsPanels: return Create(group, 4);
    case LocalizationGroup::AquirableTypes: return Create(group, 0);
    case LocalizationGroup::League: return Create(group, 0);
    case LocalizationGroup::DumpsterDiving: return Create(group, 4);
    // Create casts this 3 to PawnShopLocalisedEnum.
    case LocalizationGroup::PawnShop: return Create(group, 3);
    }
    // As in Create, an unmatched group gives null and no substitute key.
    return nullptr;
}
