#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneScaffold.h"

// The scene's screens come with their own subsystem.
void BuildDumpsterDivingScene(engine::Scene& scene) { BuildSceneScaffold(scene, "DumpsterDiving", engine::Color(0.22f, 0.28f, 0.22f, 1.0f)); }
