#pragma once
// One item cell, shared by the catalog and the rare and collection panels:
// the item's picture when it has been found, a small half-clear empty slot
// when not, and an unlock that turns the empty slot into the item with a
// burst of particles.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/StorageObjectSO.h"
#include "game/ui/AnimUiPanelOpenable.h"

// The cell's tap handler: opens a found item's preview.
class UI_ItemOpenObjectButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    const StorageObjectSO* storageObjectSO = nullptr;

    void Start() override;
    void OpenPanel();

private:
    static engine::Routine OpenObject(engine::Ref<UI_ItemOpenObjectButton> self);
};

class UI_StorageObjectItem : public engine::Component {
public:
    engine::Ref<engine::RectTransform> ParentRect;
    engine::Ref<engine::UiImage> SpriteImage;
    int indexInDatabase = 0;
    engine::Ref<AnimUiPanelOpenable> AnimOpenable;
    engine::Ref<UI_ItemOpenObjectButton> buttonController;
    const StorageObjectSO* storageObjectSO = nullptr;
    bool CanBeClicked = false;

    void Fill(const StorageObjectSO* item, bool Collected);
    // Invisible until it is animated in.
    void ResetAlpha();
    // Clickable only when asked and the item has been found.
    void ButtonInteractibility(bool value);
    // From the empty slot to the item's picture; leaves CanBeClicked as it is.
    engine::Routine Unlock();
};
