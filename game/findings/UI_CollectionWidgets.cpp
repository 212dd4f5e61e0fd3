/*
 * Fills the reward row, the collection name and the member cells of a collection group from the
 * collection's data. The group asks the generator what has been found, makes its cells from the
 * item manager's template and passes the collected state on to the reward row. Managers are
 * reached through the permanent scene, and a missing one leads to a plain fallback instead of a
 * crash.
 */
#include "game/findings/UI_CollectionWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/findings/CollectionGenerator.h"
#include "game/findings/ItemManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

namespace {
const CollectionGenerator* Generator()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->itemDistributMgr ? hub->itemDistributMgr->CollectionGenerator.get() : nullptr;
}
} // namespace

void UI_Collectibles_Price::TurnOfAllPrices()
{
    for (const auto& cell : Prices)
        if (cell) cell->gameObject()->SetActive(false);
    if (AllClearedImage) AllClearedImage->SetActive(false);
}

void UI_Collectibles_Price::SetPrices(const CollectionPrice& price, bool collectionColleted)
{
    // The layout group is off while cells are switched and comes back on at the end. A new early
    // return in between would leave it off.
    if (layoutGroup) layoutGroup->SetEnabled(false);
    TurnOfAllPrices();
    // The reward kind is the index into Prices: kind 2 uses Prices[2]. The bounds check below
    // catches kinds beyond the row.
    const size_t kind = static_cast<size_t>(price.CurrentPrice);
    // Tested before the kind, so a collected collection shows its mark even if its reward has no
    // cell.
    if (collectionColleted) {
        if (AllClearedImage) AllClearedImage->SetActive(true);
    } else if (kind < Prices.size() && Prices[kind]) {
        UI_LeaguePriceItem* cell = Prices[kind].get();
        cell->gameObject()->SetActive(true);
        if (cell->priceText) cell->priceText->SetText("+ " + std::to_string(price.HowMuch));
    } else {
        engine::Log::Error(engine::Log::Str("The reward row has no cell for reward kind ", static_cast<int>(kind),
                                            ": the reward is not shown"));
    }
    if (layoutGroup) layoutGroup->SetEnabled(true);
}

void ShowCollectionName(LocalizedTextmeshProInRuntime* label, const StorageObjectGroupSO* collection)
{
    if (!label || !collection) return;
    label->Initialize(std::make_shared<LocalizatianStorageObjectsNames>(collection->LocalizedGroupNames));
}

UI_StorageObjectItem* NewItemCell(engine::RectTransform* parent)
{
    PernamentScene* hub = PernamentScene::instance;
    ItemManager* items = hub && hub->itemManager ? hub->itemManager.get() : nullptr;
    if (!items || !items->CatalogItemTemplate) {
        engine::Log::Error("The item manager has no cell template: the item is not shown");
        return nullptr;
    }
    engine::GameObject* cell = engine::GameObject::Instantiate(items->CatalogItemTemplate, parent);
    return cell->GetComponent<UI_StorageObjectItem>();
}

void UI_CatalogCollectionGroup::FillCollection(const StorageObjectGroupSO* item)
{
    Items.clear();
    if (!item) return;
    ShowCollectionName(GroupName_L.get(), item);
    const CollectionGenerator* generator = Generator();
    for (const StorageObjectSO* member : item->GroupedStorageObjects) {
        UI_StorageObjectItem* cell = NewItemCell(CollectionsItemsParent.get());
        // The cells made so far stay in Items; the rest are given up, since the next one would
        // need the same template.
        if (!cell) return;
        Items.emplace_back(cell);
        // Without a generator the member counts as not found.
        cell->Fill(member, generator && generator->IsObjectCollected(member));
        cell->ResetAlpha();
        if (Prices) Prices->SetPrices(item->Price, generator && generator->IsCollectionCollected(item));
        cell->ButtonInteractibility(false);
    }
}

void UI_CatalogCollectionGroup::ResetAlpha()
{
    if (OpenablePanel && OpenablePanel->canvasGroup) OpenablePanel->canvasGroup->SetAlpha(0);
}
