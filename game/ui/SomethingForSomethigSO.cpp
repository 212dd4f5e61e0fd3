/*
 * Reads a price-and-reward record and supplies the name tables its kinds are looked up in. The
 * reward and its amount are read unconditionally, while ads and price fall back to zero or NONE
 * when left out.
 */
#include "game/ui/SomethingForSomethigSO.h"

#include "engine/data/DataReader.h"
#include "game/ui/AquirableTypeNames.h"

const engine::EnumNames<GameAquirableTypes>& GameAquirableTypesNames()
{
    // Built on the first call and shared by later ones. The strings are the spellings looked up in
    // the data, so changing one here means changing the data too.
    static const engine::EnumNames<GameAquirableTypes> names = {
        {"NONE", GameAquirableTypes::NONE},
        {"Money", GameAquirableTypes::Money},
        {"Gems", GameAquirableTypes::Gems},
        {"Energy", GameAquirableTypes::Energy},
        {"PowerupApprisal", GameAquirableTypes::PowerupApprisal},
        {"PowerupXray", GameAquirableTypes::PowerupXray},
        {"PowerupKickout", GameAquirableTypes::PowerupKickout},
    };
    return names;
}

const engine::EnumNames<GameTakeTypes>& GameTakeTypesNames()
{
    // Shorter than the reward table: powerups can be given but not named as a price.
    static const engine::EnumNames<GameTakeTypes> names = {
        {"NONE", GameTakeTypes::NONE},
        {"Money", GameTakeTypes::Money},
        {"Gems", GameTakeTypes::Gems},
        {"Energy", GameTakeTypes::Energy},
    };
    return names;
}

const engine::EnumNames<buttonType>& ButtonTypeNames()
{
    static const engine::EnumNames<buttonType> names = {
        {"DefaultBlue", buttonType::DefaultBlue},
        {"DefaultGreen", buttonType::DefaultGreen},
        {"DefaultYellow", buttonType::DefaultYellow},
        {"DefaultPurple", buttonType::DefaultPurple},
    };
    return names;
}

SomethingForSomethigSO SomethingForSomethigSO::Read(engine::DataReader& r)
{
    SomethingForSomethigSO s;
    const auto notNegative = engine::DataRange<int>::AtLeast(0);
    s.Getting = r.Enum("Getting", GameAquirableTypesNames());
    s.howMuchGet = r.Int("howMuchGet", notNegative);
    s.NeedToWatchAd = r.OptionalInt("NeedToWatchAd", 0, notNegative);
    s.Take = r.Has("Take") ? r.Enum("Take", GameTakeTypesNames()) : GameTakeTypes::NONE;
    s.howMuchTake = r.OptionalInt("howMuchTake", 0, notNegative);
    // Checked last because it needs both fields. Take set to Money without an amount leaves 0 and
    // is reported, whereas an amount without Take passes.
    if (s.Take != GameTakeTypes::NONE && s.howMuchTake <= 0) r.Error("howMuchTake", "a price needs a positive amount");
    return s;
}
