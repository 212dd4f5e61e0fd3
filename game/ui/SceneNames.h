#pragma once
// The game scenes; a scene is loaded by the text of its value.

#include <string>

enum class SceneNames : int {
    _00_MainMenu = 0,
    _01_City_Main = 1,
    _03_Garage = 2,
    _04_DumpsterDiving = 3,
    _05_PawnShop = 4,
    _06_ObjectPreview = 5,
};

inline constexpr int kSceneNamesCount = 6;

// "" outside the enumeration.
std::string SceneNameText(SceneNames value);
