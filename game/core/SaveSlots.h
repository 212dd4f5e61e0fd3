#pragma once
// The eight save slots in one table: for each, its record class and where the record lives
// in DataToSave, in SaveLoadThis order. The save manager goes through this table instead of
// naming the slots one by one.

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/core/SaveLoadThis.h"
#include "game/core/records/DataToSave.h"

template <SaveLoadThis S, class T, std::shared_ptr<T> DataToSave::*F>
struct SaveSlot {
    using Record = T;
    static constexpr SaveLoadThis slot = S;
    static constexpr std::shared_ptr<T> DataToSave::*field = F;
};

using SaveSlots = std::tuple<SaveSlot<SaveLoadThis::TimeStampData, TimeStampData, &DataToSave::timeStampData>,
                             SaveSlot<SaveLoadThis::CityData, CitySavedData, &DataToSave::CurrentCityData>,
                             SaveSlot<SaveLoadThis::PlayerData, PlayerSavedData, &DataToSave::PlayerSavedData>,
                             SaveSlot<SaveLoadThis::AllObjects, CollectedObjectSavedData, &DataToSave::AllObjectSavedData>,
                             SaveSlot<SaveLoadThis::TutorialProgress, TutorialProgressData, &DataToSave::TutorialProgressData>,
                             SaveSlot<SaveLoadThis::globalSettings, GlobalSettings, &DataToSave::globalSettings>,
                             SaveSlot<SaveLoadThis::leagueData, LeagueData, &DataToSave::leagueData>,
                             SaveSlot<SaveLoadThis::pawnShopData, PawnShopData, &DataToSave::pawnShopData>>;

static_assert(std::tuple_size_v<SaveSlots> == SaveLoadThisCount);
static_assert([]<size_t... I>(std::index_sequence<I...>) {
    return ((std::tuple_element_t<I, SaveSlots>::slot == static_cast<SaveLoadThis>(I)) && ...);
}(std::make_index_sequence<SaveLoadThisCount>{}), "the table lists the slots in SaveLoadThis order");

// The slot of record class T.
template <class T, size_t I = 0>
constexpr SaveLoadThis SlotOf()
{
    using S = std::tuple_element_t<I, SaveSlots>;
    if constexpr (std::is_same_v<typename S::Record, T>)
        return S::slot;
    else
        return SlotOf<T, I + 1>();
}

// Calls fn(SaveSlot<...>{}) for the slot's entry.
template <class Fn>
void WithSlot(SaveLoadThis slot, Fn&& fn)
{
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((static_cast<size_t>(slot) == I ? (fn(std::tuple_element_t<I, SaveSlots>{}), 0) : 0), ...);
    }(std::make_index_sequence<SaveLoadThisCount>{});
}
