/*
 * Maps each save slot to its preference key by using the enum's number as an index into a parallel
 * array, so both lists must keep the same order.
 */
#pragma once
// The eight save slots; each value's name is its preference key.

#include <array>
#include <string_view>

enum class SaveLoadThis : int {
    TimeStampData = 0,
    CityData = 1,
    PlayerData = 2,
    AllObjects = 3,
    TutorialProgress = 4,
    globalSettings = 5,
    leagueData = 6,
    pawnShopData = 7,
};

inline constexpr int SaveLoadThisCount = 8;

inline constexpr std::array<std::string_view, SaveLoadThisCount> SaveLoadThisKeys = {
    "TimeStampData", "CityData", "PlayerData", "AllObjects", "TutorialProgress", "globalSettings", "leagueData",
    "pawnShopData"};

// The index is not range-checked: the slot must be one of the enumerators, 0..7.
inline constexpr std::string_view SlotKey(SaveLoadThis slot) { return SaveLoadThisKeys[static_cast<int>(slot)]; }
