/*
 * Ties scene names to the functions that build them, so that scenes can be loaded by name. It has
 * to run before the first load, as SetupGame does ahead of the main menu.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/ui/SceneNames.h"

void RegisterSceneBuilders()
{
    auto& sm = engine::SceneManager::Get();
    sm.Register(SceneNameText(SceneNames::_00_MainMenu), BuildMainMenuScene);
    sm.Register(SceneNameText(SceneNames::_01_City_Main), BuildCityMainScene);
    sm.Register(SceneNameText(SceneNames::_03_Garage), BuildGarageAuctionScene);
    sm.Register(SceneNameText(SceneNames::_04_DumpsterDiving), BuildDumpsterDivingScene);
    sm.Register(SceneNameText(SceneNames::_05_PawnShop), BuildPawnShopScene);
    sm.Register(SceneNameText(SceneNames::_06_ObjectPreview), BuildObjectPreviewScene);
    sm.Register(kTransitionOverlayScene, BuildTransitionOverlayScene);
}
