/*
 * Builds a scene of a root and one camera that clears only depth, so the picture already drawn
 * beneath it stays visible.
 */
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/scenes/GameScenes.h"

void BuildObjectPreviewScene(engine::Scene& scene)
{
    engine::GameObject* root = scene.CreateRoot("ObjectPreview");
    engine::GameObject* cam = engine::GameObject::Create("PreviewCamera", root->transform());
    auto* camera = cam->AddComponent<engine::Camera>();
    // Drawn over the scene it is loaded on.
    camera->clearFlags = engine::Camera::ClearFlags::Depth;
    camera->depth = 10;
}
