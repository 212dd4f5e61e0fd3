/*
 * Numbers the cities from 0, so a value can index the city-name table.
 */
#pragma once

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
