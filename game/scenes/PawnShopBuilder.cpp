/*
 * Sets up a scaffold with a dark purple background and builds the pawn shop inside its content
 * rectangle.
 */
#include "engine/core/Scene.h"
#include "game/pawnshop/PawnShopSceneContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneScaffold.h"

void BuildPawnShopScene(engine::Scene& scene)
{
    SceneScaffold s = BuildSceneScaffold(scene, "PawnShop", engine::Color(0.32f, 0.22f, 0.30f, 1.0f));
    BuildPawnShopContent(s.content);
}
