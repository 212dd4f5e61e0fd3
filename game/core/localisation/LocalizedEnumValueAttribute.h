#pragma once
// Text ids attached to the values of text-key enumerations. Every game text
// is asked for by an enumeration value; the value's id is the number at the
// start of the text's line in each text resource, so these tables are part of
// the resource format and are fixed at compile time.
//
//   constexpr int ok = TextId(LocalizatianSharedTextEnums::TextOK);  // 10000
//   TextKey key = StorageObjectNameEnums::AC;                        // any enumeration
//   std::string name = LocalizationManager::Instance->GetEnumText(key);

#include <concepts>

// The id of one value; 0 means the value has no text.
struct LocalizedEnumValueAttribute {
    int TextID = 0;

    constexpr LocalizedEnumValueAttribute() = default;
    constexpr explicit LocalizedEnumValueAttribute(int textID) : TextID(textID) {}
};

// Every enumeration that carries text ids.
enum class TextKeyEnum : int {
    LocalizatianSceneMainMenuEnums,
    LocalizationPanelGameOptionsEnums,
    LocalizatianPanelChoosePlayerEnums,
    LocalizatianChooseLanguageEnums,
    QuessingValueEnums,
    Auctioneer_Bidding_Phrases,
    Auctioneer_Going_once,
    Auctioneer_Going_twice,
    Auctioneer_its_yours,
    Auctioneer_Pre_Bidding_Phrases,
    Auctioneer_Start_Bidding_Phrases,
    Opponents_Bidding_Phrases,
    Opponets_Initial_Phrases,
    Quessing_Price_Phrases_Box,
    Quessing_Price_Phrases_Positive_Value,
    Quessing_Price_Phrases_Zero_Value,
    TimeDataEnum,
    AuctionType,
    Scene_City_UI,
    MultiAdsPanels,
    MapCityIndex,
    GameAquirableTypes,
    UIPanels,
    DumpsterDivingLocalisedEnum,
    LeagueType,
    LeagueUIEnum,
    Scene_Garage_UI,
    PawnShopLocalisedEnum,
    ObjectCategory,
    ObjectType,
    StorageObjectNameEnums,
    LocalizatianTutorialEnums,
    LocalizatianSharedTextEnums,
};

// Specialised for each text-key enumeration with `kind` (its TextKeyEnum),
// `count` (its values are 0 .. count-1) and `Attribute(value)` (the id of a
// value; none for a number that names no value).
template <typename E>
struct TextKeyTable;

template <typename E>
concept TextKeyEnumeration = requires(int value) {
    { TextKeyTable<E>::kind } -> std::convertible_to<TextKeyEnum>;
    { TextKeyTable<E>::count } -> std::convertible_to<int>;
    { TextKeyTable<E>::Attribute(value) } -> std::same_as<LocalizedEnumValueAttribute>;
};

// The usual numbering: value k has id firstId + k.
template <TextKeyEnum Kind, int Count, int FirstId>
struct LinearTextKeyTable {
    static constexpr TextKeyEnum kind = Kind;
    static constexpr int count = Count;
    static constexpr int firstId = FirstId;

    static constexpr LocalizedEnumValueAttribute Attribute(int value)
    {
        if (value < 0 || value >= Count) return LocalizedEnumValueAttribute();
        return LocalizedEnumValueAttribute(FirstId + value);
    }
};

template <TextKeyEnumeration E>
constexpr int TextId(E value)
{
    return TextKeyTable<E>::Attribute(static_cast<int>(value)).TextID;
}

// A value of any text-key enumeration (the enumeration and the number): what
// the key holders give and what the text service looks up.
struct TextKey {
    TextKeyEnum enumType;
    int value;

    constexpr TextKey(TextKeyEnum type, int number) : enumType(type), value(number) {}
    template <TextKeyEnumeration E>
    constexpr TextKey(E key) : enumType(TextKeyTable<E>::kind), value(static_cast<int>(key))
    {
    }

    constexpr bool operator==(const TextKey&) const = default;
};
