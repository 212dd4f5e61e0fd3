/*
 * Finds a scene's load name by using its value as an index, so the array must keep the
 * enumeration's order.
 */
#include "game/ui/SceneNames.h"

#include <array>

std::string SceneNameText(SceneNames value)
{
    static constexpr std::array<const char*, kSceneNamesCount> kNames = {
        "_00_MainMenu", "_01_City_Main", "_03_Garage", "_04_DumpsterDiving", "_05_PawnShop", "_06_ObjectPreview",
    };
    const int i = static_cast<int>(value);
    return i >= 0 && i < kSceneNamesCount ? kNames[static_cast<size_t>(i)] : "";
}
