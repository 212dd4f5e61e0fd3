#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuSceneBuilder.h"
#include "game/scenes/PersistentHubBuilder.h"
#include "game/scenes/SceneScaffold.h"
#include "game/ui/SceneNames.h"
#include "game/ui/SwitchScene.h"

void BuildMainMenuScene(engine::Scene& scene)
{
    // The hub is placed here; a copy built on a later visit destroys itself.
    BuildPersistentHub(scene);
    SceneScaffold s = BuildSceneScaffold(scene, "MainMenu", engine::Color(0.10f, 0.16f, 0.30f, 1.0f));

    BuildMainMenuContent(scene, s);
}
