/*
 * Draws an item cell in one of two looks and opens the item's preview on a tap. Fill sets the
 * look, passes the item to the button component and records in CanBeClicked whether it counts as
 * found. Unlock later changes only the picture, using the item Fill stored, so Fill has to come
 * first.
 */
#include "game/findings/UI_StorageObjectItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/findings/ItemManager.h"
#include "game/findings/UI_FindingsItem.h"
#include "game/storage/StorageObPanelData.h"
#include "game/ui/UI_PanelSpawner.h"

namespace {
ItemManager* Items()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->itemManager ? hub->itemManager.get() : nullptr;
}

void ShowPicture(engine::UiImage* image, const StorageObjectSO* item)
{
    image->transform()->SetLocalScale({1, 1, 1});
    image->sprite = UI_FindingsItem::ItemSprite(item);
    image->color = engine::Color(1, 1, 1, 1);
}
} // namespace

void UI_StorageObjectItem::Fill(const StorageObjectSO* item, bool Collected)
{
    storageObjectSO = item;
    // The button opens its own copy of the pointer, so both must change together or a tap would
    // open the previous item.
    if (buttonController) buttonController->storageObjectSO = item;
    if (SpriteImage) ShowPicture(SpriteImage.get(), item);
    CanBeClicked = Collected;
    if (Collected || !SpriteImage) return;
    // The picture set above is overwritten for an item not found. Without an item manager the slot
    // has no sprite.
    SpriteImage->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    ItemManager* items = Items();
    SpriteImage->sprite = items ? items->empthySlotSprite : nullptr;
    SpriteImage->color = engine::Color(1, 1, 1, 0.5f);
}

void UI_StorageObjectItem::ResetAlpha()
{
    if (AnimOpenable && AnimOpenable->canvasGroup) AnimOpenable->canvasGroup->SetAlpha(0);
}

void UI_StorageObjectItem::ButtonInteractibility(bool value)
{
    if (!buttonController || !buttonController->button) return;
    // CanBeClicked is read at the time of the call, so a later Fill does not update the button
    // until this is called again.
    buttonController->button->SetInteractable(value && CanBeClicked);
}

engine::Routine UI_StorageObjectItem::Unlock()
{
    ItemManager* items = Items();
    if (items && items->ParticlesTemplate && ParentRect) {
        engine::GameObject* burst = engine::GameObject::Instantiate(items->ParticlesTemplate, ParentRect.get());
        burst->transform()->SetLocalScale({0.05f, 0.05f, 0.05f});
    }
    co_await engine::RealSeconds(0.25f);
    // The picture changes halfway through the half second, after the burst has started. Without a
    // particle template or parent the timing stays the same.
    if (SpriteImage) ShowPicture(SpriteImage.get(), storageObjectSO);
    co_await engine::RealSeconds(0.25f);
}

void UI_ItemOpenObjectButton::Start()
{
    if (!button) return;
    button->onClick.RemoveAllListeners();
    engine::Ref<UI_ItemOpenObjectButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OpenPanel();
    });
}

void UI_ItemOpenObjectButton::OpenPanel() { StartRoutine(OpenObject(engine::Ref<UI_ItemOpenObjectButton>(this))); }

engine::Routine UI_ItemOpenObjectButton::OpenObject(engine::Ref<UI_ItemOpenObjectButton> self)
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    engine::Log::Info("Trying To Open item");
    PernamentScene* hub = PernamentScene::instance;
    if (!self || !hub || !hub->panelSpawner) co_return;
    auto input = std::make_shared<StorageObPanelData>(self->storageObjectSO);
    engine::Routine panel = hub->panelSpawner->CreatePanel(GenericPanelType::CatalogSingleObject, input);
    // Waits for the panel's routine, which lives in this coroutine's frame until it is done.
    co_await panel;
}
