/*
 * Numbers the ten cities from 0, one below the number in their names, and supplies the table
 * between those names and the values.
 */
#pragma once

#include "engine/data/EnumNames.h"

enum class MapCityIndex : int {
    City_01 = 0,
    City_02 = 1,
    City_03 = 2,
    City_04 = 3,
    City_05 = 4,
    City_06 = 5,
    City_07 = 6,
    City_08 = 7,
    City_09 = 8,
    City_10 = 9,
};

// The names design data uses for the cities.
inline const engine::EnumNames<MapCityIndex>& MapCityIndexNames()
{
    // Built on the first call and shared by later ones. A new city needs an entry here and a
    // higher count in its TextKeyTable.
    static const engine::EnumNames<MapCityIndex> names = {
        {"City_01", MapCityIndex::City_01}, {"City_02", MapCityIndex::City_02}, {"City_03", MapCityIndex::City_03},
        {"City_04", MapCityIndex::City_04}, {"City_05", MapCityIndex::City_05}, {"City_06", MapCityIndex::City_06},
        {"City_07", MapCityIndex::City_07}, {"City_08", MapCityIndex::City_08}, {"City_09", MapCityIndex::City_09},
        {"City_10", MapCityIndex::City_10}};
    return names;
}
