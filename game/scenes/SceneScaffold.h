#pragma once
// What every game scene carries before its own content: the main camera that
// the scene switch stacks its overlay on, and the screen canvas whose panel
// parent receives the generic panels while the scene is active.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Scene;
}
class TutorialStarterParent;

struct SceneScaffold {
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* content = nullptr;      // the scene's own screens go here
    engine::RectTransform* panelParent = nullptr;  // above the content
    // Above the panels: the scene's tutorial parts (overlay, bubble, face) and its starters.
    TutorialStarterParent* tutorialParent = nullptr;
    engine::RectTransform* tutorials = nullptr;  // where the scene's local tutorials are authored
};

// background: the camera's clear colour, so each scene reads apart on screen.
SceneScaffold BuildSceneScaffold(engine::Scene& scene, const std::string& name, engine::Color background);
