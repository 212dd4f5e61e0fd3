#include "game/storage/UI_UnboxingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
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
    if (!Prefab || !ContentParent) {
        if (!AllStorageObjects.empty()) engine::Log::Error("The unboxing popup has no icon template: it shows no items");
        return;
    }
    for (const StorageObjectSO* item : AllStorageObjects) {
        engine::GameObject* copy = engine::GameObject::Instantiate(Prefab, ContentParent->transform());
        StorageObjectUI* icon = copy ? copy->GetComponent<StorageObjectUI>() : nullptr;
        if (!icon) continue;
        icon->Initialize(item);
        AllStorageObjectsUI.emplace_back(icon);
    }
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
        co_await NextFrame();
        bool all = true;
        for (const engine::Ref<StorageObjectUI>& icon : AllStorageObjectsUI) all = all && (!icon || icon->Removed);
        if (all) co_return;
    }
}

Routine UI_UnboxingPanel::ShowPanelRoutine(std::vector<const StorageObjectSO*> AllStorageObjects, bool Autohide,
                                           bool useUnscaledTime)
{
    engine::Ref<UI_UnboxingPanel> self(this);
    GenerateStorageObjects(AllStorageObjects);
    gameObject()->SetActive(true);
    co_await ScalePanel(1.0f, true, useUnscaledTime);
    if (!self) co_return;
    co_await WaitForItemsClicked(Autohide);
    if (!self) co_return;
    co_await ScalePanel(0.0f, false, useUnscaledTime);
    if (self) gameObject()->SetActive(false);
}
