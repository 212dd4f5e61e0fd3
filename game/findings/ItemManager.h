#pragma once
// The item cells' templates and pictures, shared by the catalog and the
// rare and collection panels.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

class ItemManager : public engine::Component {
public:
    engine::Template GarageFindingsItemTemplate;  // root carries UI_StorageObjectItem
    engine::Template ParticlesTemplate;           // the burst of a cell that unlocks
    engine::Template CatalogItemTemplate;         // root carries UI_StorageObjectItem
    engine::Template CatalogCollectibleTemplate;  // root carries UI_CatalogCollectionGroup
    std::shared_ptr<const engine::Sprite> empthySlotSprite;  // an item not found yet
};
