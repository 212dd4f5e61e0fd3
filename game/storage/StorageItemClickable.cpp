/*
 * Routes taps on a placed item or a popup icon to StorageItemStageController and leaves the
 * decision to it. The two paths record a pick differently: for a 3D item the stage sets the flag
 * when the pick starts, while an icon sets its own flag once the stage has accepted the tap.
 * StorageObjectUI takes its picture from the item's design data and is shrunk to nothing by the
 * stage after its pick.
 */
#include "game/storage/StorageItemClickable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Layers.h"
#include "engine/ui/Sprite.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageObject.h"

int StorageItemClickable::LayerOf(const std::string& name) { return engine::Layers::Register(name); }

void StorageItemClickable::OnTap()
{
    // A value guess leaves Clicked false, so the same item can still be guessed again or picked
    // later.
    if (Clicked) return;
    StorageItemStageController* stages = StorageItemStageController::instance;
    StorageObject* item = GetComponent<StorageObject>();
    if (stages && item) stages->OnSelectClick(item, this);
}

void StorageItemClickable::AddOutherOutline()
{
    const int layer = LayerOf(PropHoweredLayer);
    if (layer >= 0) gameObject()->SetLayerRecursively(layer);
}

void StorageItemClickable::ExitSelection()
{
    const int layer = LayerOf(DefaultPropLayer);
    if (layer >= 0) gameObject()->SetLayerRecursively(layer);
}

void StorageObjectUI::Initialize(const StorageObjectSO* _ObjectSettings)
{
    ObjectSettings = _ObjectSettings;
    if (!ObjectSettings) return;
    // Without a valid sprite path the picture is null, and that null also replaces whatever the
    // image showed before.
    std::shared_ptr<const engine::Sprite> picture =
        ObjectSettings->ObjectSprite.valid() ? engine::SpriteCache::Load(ObjectSettings->ObjectSprite.path) : nullptr;
    if (myImage) myImage->sprite = picture;
    const ObjectType type = ObjectSettings->objectType;
    if ((type == ObjectType::Rare || type == ObjectType::Special) && AnimatedOutlineImage) {
        AnimatedOutlineImage->sprite = picture;
        AnimatedOutlineImage->gameObject()->SetActive(true);
    }
}

void StorageObjectUI::ScaleDownItem()
{
    // At scale zero the icon is out of sight but still exists, so references to it stay valid.
    gameObject()->transform()->SetLocalScale(engine::Vector3::zero());
    Removed = true;
}

void StorageItemClickableUI::OnTap()
{
    if (clicked) return;
    StorageItemStageController* stages = StorageItemStageController::instance;
    StorageObjectUI* icon = GetComponent<StorageObjectUI>();
    // A tap the stage does not take (between two units) leaves the icon to be taken later.
    if (!stages || !icon || !stages->OnSelectClickUI(icon)) return;
    clicked = true;
    engine::Log::Info("Clicked UI" + gameObject()->name);
}
