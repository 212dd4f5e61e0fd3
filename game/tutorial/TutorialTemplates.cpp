#include "game/tutorial/TutorialTemplates.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/tutorial/TutorialStarterParent.h"

using engine::GameObject;
using engine::RectTransform;

engine::Template TutorialOverlayTemplate()
{
    return engine::Template(
        "UI_TutorialController",
        [](GameObject& root) {
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetAnchors({0, 0}, {1, 1});
            rect->Stretch();
            auto* overlay = root.AddComponent<UI_TutorialController>();
            overlay->canvasGroup = root.AddComponent<engine::CanvasGroup>();
            auto* dim = root.AddComponent<engine::UiImage>();
            dim->SetColor(engine::Color(0.02f, 0.03f, 0.08f, 1.0f));
            overlay->WholeScreneButton = root.AddComponent<engine::Button>();
            GameObject* hole = GameObject::CreateWith<RectTransform>("MovingHole", rect);
            auto* holeRect = static_cast<RectTransform*>(hole->transform());
            holeRect->SetSizeDelta({0.01f, 0.01f});
            overlay->MovingHole = holeRect;
        },
        [] { return std::make_unique<RectTransform>(); });
}
