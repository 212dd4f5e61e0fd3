#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/AddOverlay.h"
#include "game/ui/TransitionAnim.h"

void BuildTransitionOverlayScene(engine::Scene& scene)
{
    engine::GameObject* root = scene.CreateRoot("TransitionOverlay");

    engine::GameObject* cam = engine::GameObject::Create("OverlayCamera", root->transform());
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->renderType = engine::Camera::RenderType::Overlay;
    camera->clearFlags = engine::Camera::ClearFlags::Depth;
    // The overlay draws only its cover, never the scene it covers: seen from the overlay's origin the
    // garage's items would fill the screen until the old scene is gone.
    camera->cullingMask = engine::Layers::MaskOf(engine::Layers::UI);
    cam->AddComponent<AddOverlay>()->SceneCamera = camera;

    engine::GameObject* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas", root->transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;  // over every scene's screens and panels
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    engine::GameObject* cover =
        engine::GameObject::CreateWith<engine::RectTransform>("Cover", canvasObject->transform());
    static_cast<engine::RectTransform*>(cover->transform())->Stretch();
    auto* image = cover->AddComponent<engine::UiImage>();
    image->color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    cover->AddComponent<TransitionAnim>()->Image = image;
}
