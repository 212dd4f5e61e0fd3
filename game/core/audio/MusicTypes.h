#pragma once
// The music tracks the game names; design data refers to them by name or number.

#include <array>
#include <string_view>

enum class MusicTypes : int {
    MainMenu = 0,
    CityMusic = 1,
    TutorialMusic = 2,
    GarageIdle = 3,
    GarageBidding = 4,
    DumpsterDivingMusic = 5,
    LeagueMusic = 6,
    PawnShopSellMusic = 7,
    PawnShopPawnMusic = 8,
    GarageWinning = 9,
};

inline constexpr int MusicTypesCount = 10;

// Indexed by value.
inline constexpr std::array<std::string_view, MusicTypesCount> MusicTypesNames = {
    "MainMenu",           "CityMusic",   "TutorialMusic",     "GarageIdle",        "GarageBidding",
    "DumpsterDivingMusic", "LeagueMusic", "PawnShopSellMusic", "PawnShopPawnMusic", "GarageWinning"};
