#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneScaffold.h"

// The scene's screens come with their own subsystem.
void BuildCityMainScene(engine::Scene& scene) { BuildSceneScaffold(scene, "City_Main", engine::Color(0.20f, 0.35f, 0.20f, 1.0f)); }
