/*
 * Wraps a value of one text-key enumeration in a small object, so that code can pass keys around
 * without knowing which enumeration they come from. The two static factories take a group number
 * and hand back a shared holder. A caller asks the holder through the base class for a TextKey,
 * which pairs the enumeration's kind with the value's number, and LocalizationManager::GetEnumText
 * turns that pair into an id and then into text. The holders keep no text and no language, so they
 * stay valid across a language switch, but the text has to be asked for again.
 */
#pragma once
// Holders of one text key each, so that data assets, phrase sets, tutorial
// steps and labels can store a key of any text-key enumeration. One holder
// class per enumeration; a group number names the holder class.

#include <memory>

#include "game/core/localisation/TextKeys.h"

// The holder classes by number, as design data names them.
enum class LocalizationGroup : int {
    // The numbers are written out because design data refers to them: renumbering an entry would
    // make stored data pick another holder class. A new group can take the next free number, 30.
    Scene_MainMenu = 0,
    Panel_GameOptions = 1,
    Panel_ChoosePlayer = 2,
    Shared_Text = 3,
    Panel_ChooseLanguage = 4,
    Tutorial = 5,
    StorageObjectNames = 6,
    QuessingValue = 7,
    AuctioneerBiddingPhrases = 8,
    AuctioneerGoingonce = 9,
    AuctioneerGoingTwice = 10,
    AuctioneerItsYours = 11,
    AuctioneerPreBiddingPhrases = 12,
    AuctioneerStartBiddingPhrases = 13,
    OpponentsBiddingPhrases = 14,
    OpponetsInitialPhrases = 15,
    QuessingPricePhrasesBox = 16,
    QuessingPricePhrasesPositiveValue = 17,
    QuessingPricePhrasesZeroValue = 18,
    // The enum class scope matters for this and other entries that share their name with an
    // enumeration, such as ObjectType and UIPanels. In an unscoped enum the entry would hide the
    // type, and the holder's field declaration below would not compile.
    Scene_City_UI = 19,
    CityNames = 20,
    TimeData = 21,
    ObjectType = 22,
    UIPanels = 23,
    Scene_Garage_UI = 24,
    MultiAdsPanels = 25,
    AquirableTypes = 26,
    League = 27,
    DumpsterDiving = 28,
    PawnShop = 29,
};

// Derived classes differ in the enumeration they hold and partly in the name of the field, so code
// that handles any holder reads the key through LocalizationEnums(). Copies of a pointer from the
// factories lead to one object, so a change to its public field is seen through every copy.
class LocalizationEnumClass
{
public:
    // Virtual so that a derived holder can be deleted through a base pointer.
    virtual ~LocalizationEnumClass() = default;

    // The held key, as the text service takes it.
    virtual TextKey LocalizationEnums() const = 0;

    // A new holder of the group's class holding that class's preset key; none
    // for a number outside the groups.
    static std::shared_ptr<LocalizationEnumClass> SwitchLocalization(LocalizationGroup group);
    // A new holder of the group's class holding the given number (design data
    // stores keys this way); none for a number outside the groups.
    static std::shared_ptr<LocalizationEnumClass> Create(LocalizationGroup group, int value);
};

// The pattern the holders below repeat: the constructor stores the typed value and the override
// hands it out as a TextKey. An enumeration needs a TextKeyTable specialisation before its values
// convert to TextKey.
class LocalizationMainMenu : public LocalizationEnumClass
{
public:
    // Public and not const, so the value can be replaced after construction; an enumerator of
    // another enumeration does not compile here.
    LocalizatianSceneMainMenuEnums LocalizationEnum;

    // Explicit, so a bare enumeration value does not silently become a holder. TextKey, by
    // contrast, converts implicitly from such a value.
    explicit LocalizationMainMenu(LocalizatianSceneMainMenuEnums value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizationPanelGameOptions : public LocalizationEnumClass
{
public:
    LocalizationPanelGameOptionsEnums LocalizationEnum;

    explicit LocalizationPanelGameOptions(LocalizationPanelGameOptionsEnums value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizationPanelChoosePlayer : public LocalizationEnumClass
{
public:
    LocalizatianPanelChoosePlayerEnums LocalizationEnum;

    explicit LocalizationPanelChoosePlayer(LocalizatianPanelChoosePlayerEnums value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

// The number of the held value is not the text id: TextOK has the id 10000, which TextId takes
// from the enumeration's table.
class LocalizationSharedText : public LocalizationEnumClass
{
public:
    LocalizatianSharedTextEnums LocalizationEnum;

    explicit LocalizationSharedText(LocalizatianSharedTextEnums value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

// The class and its enumeration differ only in the suffix Enums, so take care which of the two a
// declaration names.
class LocalizatianChooseLanguage : public LocalizationEnumClass
{
public:
    LocalizatianChooseLanguageEnums LocalizationEnum;

    explicit LocalizatianChooseLanguage(LocalizatianChooseLanguageEnums value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianTutorial : public LocalizationEnumClass
{
public:
    // Named differently from the LocalizationEnum field of the holders above, so a template that
    // reads LocalizationEnum does not work for this class.
    LocalizatianTutorialEnums TutorialEnum;

    explicit LocalizatianTutorial(LocalizatianTutorialEnums value) : TutorialEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianStorageObjectsNames : public LocalizationEnumClass
{
public:
    // Storage object names have an enumeration separate from ObjectType, so the same number means
    // a different key in each.
    StorageObjectNameEnums ObjectNameEnum;

    explicit LocalizatianStorageObjectsNames(StorageObjectNameEnums value) : ObjectNameEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianQuessingValue : public LocalizationEnumClass
{
public:
    QuessingValueEnums QuessingValueEnum;

    explicit LocalizatianQuessingValue(QuessingValueEnums value) : QuessingValueEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianAuctioneer_Bidding_Phrases : public LocalizationEnumClass
{
public:
    Auctioneer_Bidding_Phrases AuctioneerBiddingPhrases;

    explicit LocalizatianAuctioneer_Bidding_Phrases(Auctioneer_Bidding_Phrases value) : AuctioneerBiddingPhrases(value)
    {
    }
    TextKey LocalizationEnums() const override;
};

class LocalizatianAuctioneer_Going_once : public LocalizationEnumClass
{
public:
    Auctioneer_Going_once AuctioneerGoingonce;

    explicit LocalizatianAuctioneer_Going_once(Auctioneer_Going_once value) : AuctioneerGoingonce(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianAuctioneer_Going_twice : public LocalizationEnumClass
{
public:
    Auctioneer_Going_twice AuctioneerGoingTwice;

    explicit LocalizatianAuctioneer_Going_twice(Auctioneer_Going_twice value) : AuctioneerGoingTwice(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianAuctioneer_its_yours : public LocalizationEnumClass
{
public:
    Auctioneer_its_yours AuctioneerItsYours;

    explicit LocalizatianAuctioneer_its_yours(Auctioneer_its_yours value) : AuctioneerItsYours(value) {}
    TextKey LocalizationEnums() const override;
};

// The pre-bidding, start and bidding phrases are three enumerations with three holders. The
// compiler therefore rejects, for example, an Auctioneer_Start_Bidding_Phrases value passed to
// this constructor.
class LocalizatianAuctioneer_Pre_Bidding_Phrases : public LocalizationEnumClass
{
public:
    Auctioneer_Pre_Bidding_Phrases AuctioneerPreBiddingPhrases;

    explicit LocalizatianAuctioneer_Pre_Bidding_Phrases(Auctioneer_Pre_Bidding_Phrases value)
        : AuctioneerPreBiddingPhrases(value)
    {
    }
    TextKey LocalizationEnums() const override;
};

class LocalizatianAuctioneer_Start_Bidding_Phrases : public LocalizationEnumClass
{
public:
    Auctioneer_Start_Bidding_Phrases AuctioneerStartBiddingPhrases;

    explicit LocalizatianAuctioneer_Start_Bidding_Phrases(Auctioneer_Start_Bidding_Phrases value)
        : AuctioneerStartBiddingPhrases(value)
    {
    }
    TextKey LocalizationEnums() const override;
};

// Opponents' phrases have their own kind in TextKeyEnum. Value 2 here and value 2 of
// Auctioneer_Bidding_Phrases give unequal TextKeys, because the comparison covers the kind as well
// as the number.
class LocalizatianOpponents_Bidding_Phrases : public LocalizationEnumClass
{
public:
    Opponents_Bidding_Phrases OpponentsBiddingPhrases;

    explicit LocalizatianOpponents_Bidding_Phrases(Opponents_Bidding_Phrases value) : OpponentsBiddingPhrases(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianOpponets_Initial_Phrases : public LocalizationEnumClass
{
public:
    Opponets_Initial_Phrases OpponetsInitialPhrases;

    explicit LocalizatianOpponets_Initial_Phrases(Opponets_Initial_Phrases value) : OpponetsInitialPhrases(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianQuessing_Price_Phrases_Box : public LocalizationEnumClass
{
public:
    Quessing_Price_Phrases_Box QuessingPricePhrasesBox;

    explicit LocalizatianQuessing_Price_Phrases_Box(Quessing_Price_Phrases_Box value) : QuessingPricePhrasesBox(value)
    {
    }
    TextKey LocalizationEnums() const override;
};

// The box, positive and zero cases are separate classes, and none of them stores a price. Whoever
// creates the holder decides the case by choosing the class.
class LocalizatianQuessing_Price_Phrases_Positive_Value : public LocalizationEnumClass
{
public:
    Quessing_Price_Phrases_Positive_Value QuessingPricePhrasesPositiveValue;

    explicit LocalizatianQuessing_Price_Phrases_Positive_Value(Quessing_Price_Phrases_Positive_Value value)
        : QuessingPricePhrasesPositiveValue(value)
    {
    }
    TextKey LocalizationEnums() const override;
};

class LocalizatianQuessing_Price_Phrases_Zero_Value : public LocalizationEnumClass
{
public:
    Quessing_Price_Phrases_Zero_Value QuessingPricePhrasesZeroValue;

    explicit LocalizatianQuessing_Price_Phrases_Zero_Value(Quessing_Price_Phrases_Zero_Value value)
        : QuessingPricePhrasesZeroValue(value)
    {
    }
    TextKey LocalizationEnums() const override;
};

class LocalizatianSceneCity : public LocalizationEnumClass
{
public:
    Scene_City_UI LocalizationEnum;

    explicit LocalizatianSceneCity(Scene_City_UI value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianCityNames : public LocalizationEnumClass
{
public:
    // MapCityIndex is itself a text-key enumeration, so a city's index serves directly as its key.
    // Reordering the index values would therefore change which key a stored number means.
    MapCityIndex CityNamesEnum;

    explicit LocalizatianCityNames(MapCityIndex value) : CityNamesEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianTimeData : public LocalizationEnumClass
{
public:
    TimeDataEnum LocalizationEnum;

    explicit LocalizatianTimeData(TimeDataEnum value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

// Holds ObjectType only; ObjectCategory is another text-key enumeration, and its values do not fit
// in this field.
class LocalizatianObjectType : public LocalizationEnumClass
{
public:
    ObjectType LocalizationEnum;

    explicit LocalizatianObjectType(ObjectType value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianUIPanels : public LocalizationEnumClass
{
public:
    UIPanels LocalizationEnum;

    explicit LocalizatianUIPanels(UIPanels value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianScene_Garage_UI : public LocalizationEnumClass
{
public:
    Scene_Garage_UI LocalizationEnum;

    explicit LocalizatianScene_Garage_UI(Scene_Garage_UI value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianMultiAdsPanels : public LocalizationEnumClass
{
public:
    MultiAdsPanels LocalizationEnum;

    explicit LocalizatianMultiAdsPanels(MultiAdsPanels value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianGameAquirableTypes : public LocalizationEnumClass
{
public:
    GameAquirableTypes LocalizationEnum;

    explicit LocalizatianGameAquirableTypes(GameAquirableTypes value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

// Takes LeagueUIEnum, not LeagueType, although both are text-key enumerations; a LeagueType value
// can still go to the text service directly as a TextKey.
class LocalizatianLeagueUIEnum : public LocalizationEnumClass
{
public:
    LeagueUIEnum LocalizationEnum;

    explicit LocalizatianLeagueUIEnum(LeagueUIEnum value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianDumpsterDivingLocalisedEnum : public LocalizationEnumClass
{
public:
    // A number that names no value of the enumeration has the text id 0, which GetText answers
    // with an empty string, so a stray number shows no text rather than the text of another key.
    DumpsterDivingLocalisedEnum LocalizationEnum;

    explicit LocalizatianDumpsterDivingLocalisedEnum(DumpsterDivingLocalisedEnum value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

class LocalizatianPawnShop : public LocalizationEnumClass
{
public:
    PawnShopLocalisedEnum LocalizationEnum;

    explicit LocalizatianPawnShop(PawnShopLocalisedEnum value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};

// Holds the same enumeration as LocalizatianUIPanels, so equal values in the two classes stand for
// the same panel key and only the class tells the holders apart. The group list has an entry named
// UIPanels and none named after the store.
class LocalizatianUIPanelStore : public LocalizationEnumClass
{
public:
    UIPanels LocalizationEnum;

    explicit LocalizatianUIPanelStore(UIPanels value) : LocalizationEnum(value) {}
    TextKey LocalizationEnums() const override;
};
