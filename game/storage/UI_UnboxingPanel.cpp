/*
 * Fills a popup with item icons and takes it through opening, waiting and closing.
 * ShowPanelRoutine sets the order: icons are made, the popup is activated and shifted onto its
 * canvas, its body scales up, the taps are awaited unless it hides by itself, and the body scales
 * down before deactivation. GenerateStorageObjects records the icons in AllStorageObjectsUI, and
 * WaitForItemsClicked watches that list. ClearParentAndReset belongs before a showing, as it gives
 * the body the zero scale it opens from.
 */
#include "game/storage/UI_UnboxingPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/AnimateTransformExtensions.h"

using engine::NextFrame;
using engine::Routine;
using engine::Vector3;

void UI_UnboxingPanel::ClearParentAndReset()
{
    if (ContentParent)
        for (size_t i = 0; i < ContentParent->childCount(); ++i) engine::GameObject::Destroy(ContentParent->GetChild(i));
    if (AnimatablePanel) AnimatablePanel->transform()->SetLocalScale(Vector3::zero());
}

void UI_UnboxingPanel::GenerateStorageObjects(const std::vector<const StorageObjectSO*>& AllStorageObjects)
{
    // Without icons the list stays empty, so the popup still opens and then closes without waiting
    // for a tap.
    if (!Prefab || !ContentParent) {
        if (!AllStorageObjects.empty()) engine::Log::Error("The unboxing popup has no icon template: it shows no items");
        return;
    }
    for (const StorageObjectSO* item : AllStorageObjects) {
        engine::GameObject* copy = engine::GameObject::Instantiate(Prefab, ContentParent->transform());
        StorageObjectUI* icon = copy ? copy->GetComponent<StorageObjectUI>() : nullptr;
        // A copy without the icon component is not recorded, so the wait does not depend on it.
        if (!icon) continue;
        icon->Initialize(item);
        AllStorageObjectsUI.emplace_back(icon);
    }
}

void UI_UnboxingPanel::KeepOnCanvas()
{
    auto* body = AnimatablePanel ? dynamic_cast<engine::RectTransform*>(AnimatablePanel->transform()) : nullptr;
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    auto* area = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    if (!body || !area) return;
    const Vector3 scale = body->localScale();
    // Before opening, the body may be at scale 0, where its rectangle shrinks to a point. It is
    // measured at full size and put back at once, with no frame in between.
    body->SetLocalScale(Vector3::one());
    const engine::Rect shown = body->worldRect();
    body->SetLocalScale(scale);
    const engine::Rect room = area->worldRect();
    // Onto the canvas along each axis; a body wider than the canvas keeps its centre there.
    auto shift = [](float lo, float hi, float roomLo, float roomHi) {
        // In a room of 0 to 100, a body from -30 to 110 moves by 10 to -20..120, centred on 50.
        if (hi - lo > roomHi - roomLo) return (roomLo + roomHi - lo - hi) * 0.5f;
        // The body fits here, so at most one term is above 0: in a room of 0 to 100, -20..60 moves
        // by +20 and 50..130 by -30.
        return std::max(0.0f, roomLo - lo) - std::max(0.0f, hi - roomHi);
    };
    const float dx = shift(shown.xMin(), shown.xMax(), room.xMin(), room.xMax());
    const float dy = shift(shown.yMin(), shown.yMax(), room.yMin(), room.yMax());
    if (dx != 0 || dy != 0) transform()->SetPosition(transform()->position() + Vector3(dx, dy, 0));
}

Routine UI_UnboxingPanel::ScalePanel(float to, bool easeOut, bool useUnscaledTime)
{
    engine::Ref<engine::GameObject> body = AnimatablePanel;
    if (!body) co_return;
    std::shared_ptr<AnimateVector> scale =
        AnimateTransformExtensions::AnimateLocalScale(body->transform(), ScaleSeconds, Vector3::one() * to);
    scale->Ease(easeOut ? Ease::Out : Ease::In, With::Sine);
    scale->withUnscaledDeltaTime(useUnscaledTime);
    co_await scale->Run();
}

Routine UI_UnboxingPanel::WaitForItemsClicked(bool Autohide)
{
    if (Autohide) co_return;
    for (;;) {
        // The frame is awaited before the first check, so even an empty list takes one frame.
        co_await NextFrame();
        bool all = true;
        // An icon that has been destroyed counts as taken; otherwise the popup could never close.
        for (const engine::Ref<StorageObjectUI>& icon : AllStorageObjectsUI) all = all && (!icon || icon->Removed);
        if (all) co_return;
    }
}

// The list is passed by value so that the routine owns its copy and does not depend on the
// caller's.
Routine UI_UnboxingPanel::ShowPanelRoutine(std::vector<const StorageObjectSO*> AllStorageObjects, bool Autohide,
                                           bool useUnscaledTime)
{
    engine::Ref<UI_UnboxingPanel> self(this);
    GenerateStorageObjects(AllStorageObjects);
    gameObject()->SetActive(true);
    // Done before the scaling starts, so the popup opens in its final place and does not jump
    // halfway.
    KeepOnCanvas();
    co_await ScalePanel(1.0f, true, useUnscaledTime);
    if (!self) co_return;
    co_await WaitForItemsClicked(Autohide);
    if (!self) co_return;
    co_await ScalePanel(0.0f, false, useUnscaledTime);
    if (self) gameObject()->SetActive(false);
}
