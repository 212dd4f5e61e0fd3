/*
 * Builds the frame a scene starts from: a root, a main camera and one canvas. The canvas holds
 * three full-screen siblings, created in the order content, panels, tutorial, and that order puts
 * the later ones above the earlier. The returned struct holds plain pointers into this tree, so
 * they are good only while the scene's objects live.
 */
#include "game/scenes/SceneScaffold.h"

#include <utility>

#include "engine/core/Scene.h"
#include "game/tutorial/TutorialStarterParent.h"
#include "game/ui/AddCamera.h"
#include "game/ui/UI_PanelSpawnerInitializeController.h"

using engine::GameObject;
using engine::RectTransform;

namespace {
RectTransform* FullScreen(const std::string& name, engine::Transform* parent)
{
    // CreateWith makes the object's transform a RectTransform, which is what allows the
    // static_cast below; an object made with plain Create would not fit it.
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->Stretch();
    return rect;
}
} // namespace

SceneScaffold BuildSceneScaffold(engine::Scene& scene, const std::string& name, engine::Color background)
{
    SceneScaffold s;
    s.root = scene.CreateRoot(name);

    GameObject* cam = GameObject::Create("Main Camera", s.root->transform());
    s.camera = cam->AddComponent<engine::Camera>();
    s.camera->backgroundColor = background;
    cam->AddComponent<AddCamera>()->SceneCam = s.camera;

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas", s.root->transform());
    s.canvas = canvasObject->AddComponent<engine::Canvas>();
    // The portrait layout fits whole on any screen: a short or a landscape one widens the canvas instead.
    s.canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    auto* canvasRect = static_cast<RectTransform*>(canvasObject->transform());
    s.content = FullScreen("Content", canvasRect);
    s.panelParent = FullScreen("PanelParent", canvasRect);
    // Registered on creation, so a panel asked for in the scene's first frame lands here.
    auto* spawnerParent = canvasObject->AddComponent<UI_PanelSpawnerInitializeController>();
    spawnerParent->PanelSpawnerParent = s.panelParent;
    spawnerParent->InitializeType = PanelSpawnerInitializeType::InitializeOnAwake;

    RectTransform* tutorial = FullScreen("Tutorial", canvasRect);
    auto* parents = tutorial->gameObject()->AddComponent<UI_TutorialParent>();
    parents->TutorialUIParent = FullScreen("Overlay", tutorial);
    RectTransform* bubbles = FullScreen("Bubbles", tutorial);
    auto* positions = bubbles->gameObject()->AddComponent<UI_TutorialBubbleParent>();
    // Each position is a line across the screen the bubble centres on: high, middle, low.
    const std::pair<const char*, float> places[] = {{"Up", 0.8f}, {"Middle", 0.5f}, {"Down", 0.2f}};
    for (const auto& [at, height] : places) {
        RectTransform* line = FullScreen(at, bubbles);
        // Both anchors share one height and the size delta is zero, so the rectangle is as wide as
        // its parent and has no height. "Up" runs from (0, 0.8) to (1, 0.8), four fifths of the
        // way up the screen.
        line->SetAnchors({0, height}, {1, height});
        line->SetSizeDelta({0, 0});
        // The place in this list follows the table above: Up is 0, Middle is 1, Down is 2.
        // Reordering the table changes what an index means.
        positions->PositionParents.emplace_back(line);
    }
    parents->BubblePositionParents = positions;
    parents->BubbleTextUIParent = FullScreen("Face", tutorial);
    s.tutorialParent = tutorial->gameObject()->AddComponent<TutorialStarterParent>();
    s.tutorialParent->UIParent = parents;
    s.tutorials = FullScreen("Tutorials", tutorial);
    return s;
}
