#pragma once
// A box's popup: one icon per item inside, scaled in, then either hidden
// again at once (the X-ray shows it by itself) or held until every icon has
// been tapped and taken. Each popup is made for one box and never reused.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageItemStageController.h"

class UI_UnboxingPanel : public UnboxingPopup {
public:
    // The popup's scalings, each way.
    static constexpr float ScaleSeconds = 0.5f;

    engine::Ref<engine::GameObject> ContentParent;  // the icons' parent, laid out by the template
    engine::Template Prefab;                         // one icon: carries a StorageObjectUI
    engine::Ref<engine::GameObject> AnimatablePanel;
    std::vector<engine::Ref<StorageObjectUI>> AllStorageObjectsUI;

    engine::Routine ShowPanelRoutine(std::vector<const StorageObjectSO*> AllStorageObjects, bool Autohide,
                                     bool useUnscaledTime) override;
    void ClearParentAndReset() override;
    void GenerateStorageObjects(const std::vector<const StorageObjectSO*>& AllStorageObjects);
    engine::Routine WaitForItemsClicked(bool Autohide);

    // Moves the popup so that its body, fully shown, lies on its canvas: a box tapped at the
    // screen's edge, or while the garage was still sliding in, opens where its icons can be taken.
    void KeepOnCanvas();

private:
    engine::Routine ScalePanel(float to, bool easeOut, bool useUnscaledTime);
};
