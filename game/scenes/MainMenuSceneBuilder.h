#pragma once
// The main menu's own content: title, start and options buttons, the
// screen fitting, and the menu panels' templates.

#include "game/scenes/SceneScaffold.h"

namespace engine {
class Scene;
}

void BuildMainMenuContent(engine::Scene& scene, const SceneScaffold& s);
