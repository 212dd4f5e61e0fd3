#pragma once
// Every text-key enumeration, and the id of a value of any of them.

#include "game/core/localisation/LocalizedEnumValueAttribute.h"
#include "game/core/localisation/TextKeysCity.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/core/localisation/TextKeysItems.h"
#include "game/core/localisation/TextKeysMenus.h"
#include "game/core/localisation/TextKeysPawnShop.h"
#include "game/core/localisation/TextKeysRewards.h"
#include "game/core/localisation/TextKeysTutorial.h"

template <TextKeyEnumeration... E>
struct TextKeyEnumList {
};

// In TextKeyEnum order.
using AllTextKeyEnums =
    TextKeyEnumList<LocalizatianSceneMainMenuEnums, LocalizationPanelGameOptionsEnums,
                    LocalizatianPanelChoosePlayerEnums, LocalizatianChooseLanguageEnums, QuessingValueEnums,
                    Auctioneer_Bidding_Phrases, Auctioneer_Going_once, Auctioneer_Going_twice, Auctioneer_its_yours,
                    Auctioneer_Pre_Bidding_Phrases, Auctioneer_Start_Bidding_Phrases, Opponents_Bidding_Phrases,
                    Opponets_Initial_Phrases, Quessing_Price_Phrases_Box, Quessing_Price_Phrases_Positive_Value,
                    Quessing_Price_Phrases_Zero_Value, TimeDataEnum, AuctionType, Scene_City_UI, MultiAdsPanels,
                    MapCityIndex, GameAquirableTypes, UIPanels, DumpsterDivingLocalisedEnum, LeagueType, LeagueUIEnum,
                    Scene_Garage_UI, PawnShopLocalisedEnum, ObjectCategory, ObjectType, StorageObjectNameEnums,
                    LocalizatianTutorialEnums, LocalizatianSharedTextEnums>;

namespace textkeys_detail
{
template <TextKeyEnumeration... E>
constexpr LocalizedEnumValueAttribute AttributeIn(TextKey key, TextKeyEnumList<E...>)
{
    LocalizedEnumValueAttribute found;
    (void)((key.enumType == TextKeyTable<E>::kind ? (found = TextKeyTable<E>::Attribute(key.value), true) : false) ||
           ...);
    return found;
}

template <typename Fn, TextKeyEnumeration... E>
constexpr void ForEachIn(Fn& fn, TextKeyEnumList<E...>)
{
    auto each = [&fn]<typename T>() {
        for (int v = 0; v < TextKeyTable<T>::count; ++v) fn(TextKey(TextKeyTable<T>::kind, v));
    };
    (each.template operator()<E>(), ...);
}
} // namespace textkeys_detail

// The attribute of a value; none for a number that names no value of its enumeration.
constexpr LocalizedEnumValueAttribute TextAttributeOf(TextKey key)
{
    return textkeys_detail::AttributeIn(key, AllTextKeyEnums{});
}

// The id of a value; 0 when it has none.
constexpr int TextIdOf(TextKey key) { return TextAttributeOf(key).TextID; }

// Calls fn(TextKey) for every value of every text-key enumeration, in TextKeyEnum order.
template <typename Fn>
constexpr void ForEachTextKey(Fn fn)
{
    textkeys_detail::ForEachIn(fn, AllTextKeyEnums{});
}

// Spot checks: the ids the resources were written against.
static_assert(TextId(LocalizatianSharedTextEnums::TextOK) == 10000);
static_assert(TextId(UIPanels::Quit_Game) == 315);
static_assert(TextId(Scene_Garage_UI::Tap_to_collect) == 534);
static_assert(TextId(StorageObjectNameEnums::AC) == 3384);
static_assert(TextId(StorageObjectNameEnums::Teapot_1) == 4029);
static_assert(TextIdOf(GameAquirableTypes::NONE) == 0);
