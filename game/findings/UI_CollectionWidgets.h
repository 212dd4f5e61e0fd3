#pragma once
// The small pieces of the collection panels and the catalog's collections:
// a collection's reward row, the completed block with its Claim button, a
// collection group with its member cells, and the marker the catalog's
// opening animation looks for.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/city/LeagueWidgets.h"
#include "game/findings/UI_StorageObjectItem.h"
#include "game/storage/StorageObjectGroupSO.h"
#include "game/ui/AnimUiPanelOpenable.h"

class LocalizedTextmeshProInRuntime;

class UI_Collectibles_Price : public engine::Component {
public:
    std::vector<engine::Ref<UI_LeaguePriceItem>> Prices;  // one per LeaguePrices value, by value
    engine::Ref<engine::LayoutGroup> layoutGroup;
    engine::Ref<engine::GameObject> AllClearedImage;

    // The reward's cell with "+ " and its amount, or the all-cleared mark.
    // A kind without a cell shows nothing and is logged.
    void SetPrices(const CollectionPrice& price, bool collectionColleted);
    void TurnOfAllPrices();
};

class UI_CollectionCompleted : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> CompletedText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> PriceText_L;
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<UI_Collectibles_Price> collectiblePrice;
    engine::Ref<engine::Button> ClaimButton;
};

class UI_CatalogCollectionGroup : public engine::Component {
public:
    engine::Ref<AnimUiPanelOpenable> OpenablePanel;
    engine::Ref<LocalizedTextmeshProInRuntime> GroupName_L;
    engine::Ref<engine::RectTransform> CollectionsItemsParent;
    engine::Ref<UI_Collectibles_Price> Prices;
    std::vector<engine::Ref<UI_StorageObjectItem>> Items;

    // The collection's name, a cell per member in authored order (found or
    // not, invisible until animated in, not clickable) and its reward row.
    void FillCollection(const StorageObjectGroupSO* item);
    void ResetAlpha();
};

class UI_CollectionLabel : public engine::Component {
};

// The collection's name in the running language.
void ShowCollectionName(LocalizedTextmeshProInRuntime* label, const StorageObjectGroupSO* collection);
// A new cell from the item manager's catalog template under parent; null without the template.
UI_StorageObjectItem* NewItemCell(engine::RectTransform* parent);
