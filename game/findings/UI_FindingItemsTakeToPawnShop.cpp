/*
 * Switches a box between its empty and its filled look and remembers which findings cell it holds.
 * Findings is the state that the panel reads to tell free boxes from full ones. A tap is only
 * forwarded to the open findings panel, which then calls back to empty the box and recount the
 * prices.
 */
#include "game/findings/UI_FindingItemsTakeToPawnShop.h"

#include "engine/core/Log.h"
#include "game/core/audio/SoundManager.h"
#include "game/findings/FindingsPawnShop.h"
#include "game/findings/UI_Panel_Findings.h"

void UI_ItemImageWithTextForPAwnShop::FillItemSettings(const StorageObjectSO* item)
{
    // A null item gives the placeholder picture and "$0".
    if (ObjectImage) ObjectImage->sprite = UI_FindingsItem::ItemSprite(item);
    if (ObjectPriceText) ObjectPriceText->SetText(UI_FindingsItem::PriceText(item ? item->price : 0));
}

namespace {
void SetBackgroundAlpha(engine::Button* button, float alpha)
{
    if (!button) return;
    if (auto* picture = button->gameObject()->GetComponent<engine::UiImage>()) picture->color.a = alpha;
}
} // namespace

void UI_FindingItemsTakeToPawnShop::DisableObject()
{
    for (const engine::Ref<engine::GameObject>& s : Separators)
        if (s) s->SetActive(false);
    Findings = nullptr;
    if (PawnShopItem) PawnShopItem->gameObject()->SetActive(false);
    SetBackgroundAlpha(ObjectButton.get(), 1.0f);
}

void UI_FindingItemsTakeToPawnShop::FillItemSettings(UI_FindingsItem* cell)
{
    Findings = cell;
    for (const engine::Ref<engine::GameObject>& s : Separators)
        if (s) s->SetActive(true);
    // Only the background picture turns transparent; the button's object stays active so that the
    // filled box can be tapped.
    SetBackgroundAlpha(ObjectButton.get(), 0.0f);
    if (PawnShopItem) {
        PawnShopItem->gameObject()->SetActive(true);
        PawnShopItem->FillItemSettings(cell ? cell->CurrentStorageObject : nullptr);
    }
    InitializeButton();
}

void UI_FindingItemsTakeToPawnShop::InitializeButton()
{
    if (!ObjectButton) return;
    ObjectButton->SetEnabled(true);
    ObjectButton->SetInteractable(true);
    // A box can be filled many times. Without this, the second fill would leave two actions and
    // two sounds on one tap.
    ObjectButton->onClick.RemoveAllListeners();
    engine::Ref<UI_FindingItemsTakeToPawnShop> self(this);
    ObjectButton->onClick.AddListener([self] {
        if (self) self->ButtonAction();
    });
    ObjectButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ItemsPicking, 1.0f); });
}

void UI_FindingItemsTakeToPawnShop::ButtonAction()
{
    engine::Log::Info("Button Clicked");
    FindingsPawnShop* shop = FindingsPawnShop::Current();
    // The listener survives emptying, so an empty box can get here too; the panel ignores a box
    // without Findings.
    if (shop && shop->CurrentlyOpenFindingsPanel) shop->CurrentlyOpenFindingsPanel->TakeBackItemFromBox(this);
}
