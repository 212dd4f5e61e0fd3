/*
 * Fills an item cell from an item or a stored id and forwards its taps to the open findings panel.
 * Items are looked up by id in the distribution manager, and the cell keeps the resulting pointer,
 * from which the panel later reads price and id. Pictures and price texts come from static helpers
 * that the pawn-shop boxes use as well.
 */
#include "game/findings/UI_FindingsItem.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/findings/FindingsPawnShop.h"
#include "game/findings/UI_Panel_Findings.h"
#include "game/storage/ItemsDistributionManager.h"

namespace {
const StorageObjectSO* Known(int objectID)
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->itemDistributMgr ? hub->itemDistributMgr->GetObjectFromID(objectID) : nullptr;
}
} // namespace

std::string UI_FindingsItem::PriceText(int price)
{
    // A price of 120 gives "$120".
    std::string text = "$";
    text += std::to_string(price);
    return text;
}

std::shared_ptr<const engine::Sprite> UI_FindingsItem::ItemSprite(const StorageObjectSO* item)
{
    if (item && item->ObjectSprite.valid())
        if (std::shared_ptr<const engine::Sprite> picture = engine::SpriteCache::Load(item->ObjectSprite.path)) return picture;
    // Built on the first need and then shared. It serves a null item, an item without a valid
    // picture and a picture that fails to load.
    static const std::shared_ptr<const engine::Sprite> unknown = engine::Sprite::FromImage(
        std::make_shared<const engine::Image>(8, 8, engine::Color32(150, 150, 160, 255)), "unknown item");
    return unknown;
}

void UI_FindingsItem::FillItemSettings(const StorageObjectSO* _objectSettings)
{
    // A null item leaves the cell as it was; it does not clear it.
    if (!_objectSettings) return;
    const StorageObjectSO* known = Known(_objectSettings->ObjectID);
    // An item missing from the game's list is still shown, from the object passed in.
    CurrentStorageObject = known ? known : _objectSettings;
    if (ObjectImage) {
        ObjectImage->gameObject()->SetActive(true);
        ObjectImage->sprite = ItemSprite(CurrentStorageObject);
        ObjectImage->color = engine::Color(1, 1, 1, 1);
    }
    if (ObjectPriceText) {
        ObjectPriceText->gameObject()->SetActive(true);
        ObjectPriceText->SetText(PriceText(CurrentStorageObject->price));
    }
}

void UI_FindingsItem::FillItemFromID(int objectID)
{
    if (const StorageObjectSO* item = Known(objectID)) {
        FillItemSettings(item);
        return;
    }
    engine::Log::Error(engine::Log::Str("The pawn shop holds item id ", objectID,
                                        ", which the game does not know: shown as an unknown item"));
    // With no item the cell counts as price 0 in the panel's sums, and a box holding it adds
    // nothing to the inventory.
    CurrentStorageObject = nullptr;
    if (ObjectImage) {
        ObjectImage->gameObject()->SetActive(true);
        ObjectImage->sprite = ItemSprite(nullptr);
    }
    if (ObjectPriceText) {
        ObjectPriceText->gameObject()->SetActive(true);
        ObjectPriceText->SetText("?");
    }
}

void UI_FindingsItem::InitializeButton()
{
    if (!ObjectButton) return;
    ObjectButton->SetEnabled(true);
    ObjectButton->SetInteractable(true);
    // Keeps repeated calls from stacking listeners, which would handle one tap several times.
    ObjectButton->onClick.RemoveAllListeners();
    engine::Ref<UI_FindingsItem> self(this);
    ObjectButton->onClick.AddListener([self] {
        if (self) self->ButtonAction();
    });
    ObjectButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ItemsPicking, 1.0f); });
}

void UI_FindingsItem::ButtonAction()
{
    FindingsPawnShop* shop = FindingsPawnShop::Current();
    // Without a registered panel the tap moves nothing.
    if (shop && shop->CurrentlyOpenFindingsPanel) shop->CurrentlyOpenFindingsPanel->FillITemToBox(this);
}

void UI_FindingsItem::ClearImageAndText()
{
    if (ObjectImage) ObjectImage->gameObject()->SetActive(false);
    if (ObjectPriceText) ObjectPriceText->gameObject()->SetActive(false);
    // The pointer is cleared along with the visuals, so that a blank cell no longer counts with
    // its old price.
    CurrentStorageObject = nullptr;
}
