#include "game/ui/UI_PanelTemplates.h"

#include <utility>

using engine::GameObject;
using engine::RectTransform;

namespace {
std::vector<engine::Template>& Registry()
{
    static std::vector<engine::Template> templates(kGenericPanelTypeCount);
    return templates;
}

RectTransform* Child(const std::string& name, engine::Transform* parent)
{
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}
} // namespace

RectTransform* PanelNode(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                         engine::Vector2 size)
{
    RectTransform* rect = Child(name, parent);
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* PanelLabel(RectTransform* rect, float size, engine::Color color)
{
    auto* t = rect->gameObject()->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

engine::UiImage* PanelFill(RectTransform* rect, engine::Color color, bool hits)
{
    auto* image = rect->gameObject()->AddComponent<engine::UiImage>();
    image->color = color;
    image->raycastTarget = hits;
    return image;
}

PanelFrame BuildPanelFrame(GameObject& root, const PanelFrameLook& look)
{
    PanelFrame f;
    auto* rootRect = static_cast<RectTransform*>(root.transform());
    rootRect->Stretch();
    f.canvasGroup = root.AddComponent<engine::CanvasGroup>();

    RectTransform* bg = Child("Background", rootRect);
    bg->Stretch();
    f.background = bg->gameObject()->AddComponent<engine::UiImage>();
    f.background->color = look.dim;

    f.body = Child("PanelRect", rootRect);
    f.body->SetSizeDelta(look.bodySize);
    f.body->gameObject()->AddComponent<engine::UiImage>()->color = look.body;

    if (look.withCloseButton) {
        RectTransform* close = Child("CloseButton", f.body);
        close->SetAnchorMin({1, 1});
        close->SetAnchorMax({1, 1});
        close->SetSizeDelta({120, 120});
        close->SetAnchoredPosition({-80, -80});  // inside the body's corner, clear of the screen's edge
        close->gameObject()->AddComponent<engine::UiImage>()->color = engine::Color(0.8f, 0.2f, 0.2f, 1.0f);
        f.closeButton = close->gameObject()->AddComponent<engine::Button>();
        PanelLabel(PanelNode("Cross", close, {0, 0}, {120, 120}), 80, engine::Color(1, 1, 1, 1))->SetText("\u2715");
    }

    f.openable = root.AddComponent<AnimUIPanelOpenableBG>();
    f.openable->myCanvasGroup = f.canvasGroup;
    f.openable->PanelRect = f.body;
    f.openable->ClosingButton = f.closeButton;
    return f;
}

void RegisterPanelTemplate(GenericPanelType type, engine::Template tpl)
{
    const auto i = static_cast<size_t>(type);
    if (i < Registry().size()) Registry()[i] = std::move(tpl);
}

std::vector<engine::Template> AllPanelTemplates() { return Registry(); }
