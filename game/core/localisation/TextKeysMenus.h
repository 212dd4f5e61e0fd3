/*
 * Gives the texts of the menus and generic panels their ids by pairing an enumeration with a
 * TextKeyTable specialisation. The linear table adds the enumerator's number to its first id, so
 * the numbers written here are offsets, and renumbering a value moves it to another text.
 * TextKeys.h goes through these tables to look up an id or to visit the values, and stops at the
 * table's count, which therefore has to grow with the enumeration.
 */
#pragma once
// Text keys of the menus, the generic panels and the shared texts.

#include "game/core/localisation/LocalizedEnumValueAttribute.h"

// Main menu.
enum class LocalizatianSceneMainMenuEnums : int {
    GameTitle = 0,
    GameStarts = 1,
};
// The two ids are 1 and 2; the options panel's run begins at 10.
template <>
struct TextKeyTable<LocalizatianSceneMainMenuEnums>
    : LinearTextKeyTable<TextKeyEnum::LocalizatianSceneMainMenuEnums, 2, 1> {
};

// Options panel.
enum class LocalizationPanelGameOptionsEnums : int {
    TextSound = 0,
    TextMusic = 1,
    TextLanguage = 2,
    TextPlayer = 3,
    TextOptions = 4,
};
template <>
struct TextKeyTable<LocalizationPanelGameOptionsEnums>
    : LinearTextKeyTable<TextKeyEnum::LocalizationPanelGameOptionsEnums, 5, 10> {
};

// Choose-player panel.
enum class LocalizatianPanelChoosePlayerEnums : int {
    TextSetYourImageAndName = 0,
};
template <>
struct TextKeyTable<LocalizatianPanelChoosePlayerEnums>
    : LinearTextKeyTable<TextKeyEnum::LocalizatianPanelChoosePlayerEnums, 1, 20> {
};

// Language panel: its title and the languages' own names.
enum class LocalizatianChooseLanguageEnums : int {
    TextChooseLanguage = 0,
    TextEnglishLanguage = 1,
    TextCzechLanguage = 2,
    TextGermanLanguage = 3,
    TextChineseLanguage = 4,
    TextSpanishLanguage = 5,
    TextFrenchLanguage = 6,
    TextItialianLanguage = 7,
    TextJapaneseLanguage = 8,
    TextKoreanLanguage = 9,
    TextPortugalLanguage = 10,
    TextRussianLanguage = 11,
};
// Value 0 is the title with id 30, so the names start one later: TextEnglishLanguage is 31 and
// TextRussianLanguage, value 11, is 41.
template <>
struct TextKeyTable<LocalizatianChooseLanguageEnums>
    : LinearTextKeyTable<TextKeyEnum::LocalizatianChooseLanguageEnums, 12, 30> {
};

// Units of the countdown texts.
enum class TimeDataEnum : int {
    Day_OneCharacter = 0,
    Hour_OneCharacter = 1,
    Minute_OneCharacter = 2,
    Second_OneCharacter = 3,
    Day_WholeString = 4,
    Hour_WholeString = 5,
    Minute_WholeString = 6,
    Second_WholeString = 7,
};
// The long form of a unit lies four above its short one: Minute_OneCharacter is 182 and
// Minute_WholeString is 186.
template <>
struct TextKeyTable<TimeDataEnum> : LinearTextKeyTable<TextKeyEnum::TimeDataEnum, 8, 180> {
};

// Texts of the generic panels.
enum class UIPanels : int {
    Get = 0,
    Facility = 1,
    Finish_Facility_Goal_to_unlock_thi_one = 2,
    Auction_is_ready = 3,
    Auction_will_be_open_in = 4,
    Good_chance_to_find_rare_Items = 5,
    Huge_chance_to_find_rare_Items = 6,
    Collectible_items_Guaranteed = 7,
    GOAL_Profit_over = 8,
    GOAL_Beat_player_x_times = 9,
    Stakes = 10,
    Units = 11,
    Specia_Auction = 12,
    Collectible_Auction = 13,
    Quit_Game = 14,
    want_to_quit_the_game = 15,
    Level_Up = 16,
    Double_Reward = 17,
    InstantCash = 18,
    ItemsValue = 19,
    YourFindings = 20,
    SellInstantly = 21,
    TakeFindingsToPawnShop = 22,
    SellAndTake = 23,
    You_found_Collectible_item = 24,
    Congratulations = 25,
    CollectionComplete = 26,
    Prioce = 27,
    YouFoundRareItem = 28,
};
// Values 0 to 28 take the ids 301 to 329, so Quit_Game, value 14, is 315, which a static_assert in
// TextKeys.h checks as well.
template <>
struct TextKeyTable<UIPanels> : LinearTextKeyTable<TextKeyEnum::UIPanels, 29, 301> {
};

// Texts shared by many screens.
enum class LocalizatianSharedTextEnums : int {
    TextOK = 0,
    TextValue = 1,
    GO = 2,
    Yes = 3,
    No = 4,
    WatchXAds = 5,
};
template <>
struct TextKeyTable<LocalizatianSharedTextEnums>
    : LinearTextKeyTable<TextKeyEnum::LocalizatianSharedTextEnums, 6, 10000> {
};
