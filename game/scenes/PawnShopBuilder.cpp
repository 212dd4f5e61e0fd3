#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneScaffold.h"

// The scene's screens come with their own subsystem.
void BuildPawnShopScene(engine::Scene& scene) { BuildSceneScaffold(scene, "PawnShop", engine::Color(0.32f, 0.22f, 0.30f, 1.0f)); }
