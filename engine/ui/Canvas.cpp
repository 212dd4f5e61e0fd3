/*
 * Works out how large a canvas is in its own units and keeps a root canvas's transform matched to
 * the screen. Scale is decided only at the outermost enabled canvas; nested ones ask it.
 * UpdateRootRect applies that scale, and OnEnable calls it after registering with UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Canvas::rectTransform() const
{
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

// Disabled canvases further up do not count, so disabling a parent canvas can make this one a
// root.
bool Canvas::isRootCanvas() const
{
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match)
{
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend in log space so that doubling one side and halving the other cancels.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // With reference 800x600, screen 1600x600 and match 0.5 the logs are 1 and 0, giving 2^0.5,
    // about 1.41.
    return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(match)));
}

float Canvas::ExpandScaleFor(Vector2 screen, Vector2 reference)
{
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio keeps the whole reference area visible: the same sizes give min(2, 1) = 1.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const
{
    // Recurses once at most, because the canvas found has no enabled canvas above it.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (screenMatchMode == ScreenMatchMode::Expand) return ExpandScaleFor(screen, referenceResolution);
    return ScaleFor(screen, referenceResolution, matchWidthOrHeight);
}

Rect Canvas::pixelRect() const
{
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::UpdateRootRect()
{
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    const float s = scaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Size times scale is the screen: 1920x1080 at scale 2 gives 960x540.
    const Vector2 size{w / s, h / s};
    // Each setter runs only on a difference, so an unchanged screen leaves the transform
    // untouched.
    if (!(rt->anchorMin() == Vector2{0, 0}) || !(rt->anchorMax() == Vector2{0, 0})) rt->SetAnchors({0, 0}, {0, 0});
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
    if (!(rt->anchoredPosition3D() == Vector3{w * 0.5f, h * 0.5f, 0})) rt->SetAnchoredPosition3D({w * 0.5f, h * 0.5f, 0});
    if (!(rt->localScale() == Vector3{s, s, 1})) rt->SetLocalScale({s, s, 1});
    if (!(rt->localRotation() == Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
}

void Canvas::OnEnable()
{
    static uint64_t counter = 0;
    // Enabling again takes a new, higher number, so the order follows the latest enabling.
    order_ = ++counter;
    UiSystem::Get().Register(this);
    UpdateRootRect();
}

void Canvas::OnDisable() { UiSystem::Get().Unregister(this); }

} // namespace engine
