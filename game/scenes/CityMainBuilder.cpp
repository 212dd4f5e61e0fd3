#include "engine/core/Scene.h"
#include "game/city/CityFacility.h"
#include "game/pawnshop/PawnShopSceneContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneScaffold.h"

void BuildCityMainScene(engine::Scene& scene)
{
    SceneScaffold s = BuildSceneScaffold(scene, "City_Main", engine::Color(0.20f, 0.35f, 0.20f, 1.0f));
    BuildCityMainContent(s.content);
    BuildPawnShopCityButton(s.content);
}
