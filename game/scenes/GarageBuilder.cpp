#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneScaffold.h"

// The scene's screens come with their own subsystem.
void BuildGarageScene(engine::Scene& scene) { BuildSceneScaffold(scene, "Garage", engine::Color(0.30f, 0.25f, 0.20f, 1.0f)); }
