/*
 * Splits a haul by item kind and plays its panels one after another, first one for each special
 * item, then one for each collection bundle. Runs share a queue: a run adds itself at the back,
 * waits until it stands at the front, shows its panels and leaves through a guard object when its
 * coroutine ends. The spawner is looked up again before each panel, since it can go while an
 * earlier panel is being awaited.
 */
#include "game/findings/ShowRareAndSpecialItemsManager.h"

#include <algorithm>

#include "game/core/PernamentScene.h"
#include "game/findings/UI_Panel_FoundRareItem.h"
#include "game/findings/UI_Panel_FoundRareItemShowCollection.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageObPanelData.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;

namespace {
// Takes the run out of the queue however its routine ends, stopped included.
struct QueuePlace {
    Ref<ShowRareAndSpecialItemsManager> owner;
    // Points into the owner, so it may be used only after owner has been tested.
    std::deque<std::shared_ptr<RareAndSpecialRun>>* queue;
    std::shared_ptr<RareAndSpecialRun> run;
    ~QueuePlace()
    {
        if (owner) std::erase(*queue, run);
    }
};

UI_PanelSpawner* Spawner()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->panelSpawner ? hub->panelSpawner.get() : nullptr;
}
} // namespace

void ShowRareAndSpecialItemsManager::GetSpecialOrRareItems(const ItemList& AquredItems, ItemList& RareObjects,
                                                           ItemList& SpecialObjects)
{
    RareObjects.clear();
    SpecialObjects.clear();
    for (const StorageObjectSO* item : AquredItems) {
        if (!item) continue;
        if (item->objectType == ObjectType::Rare) RareObjects.push_back(item);
        else if (item->objectType == ObjectType::Special) SpecialObjects.push_back(item);
    }
}

const RareAndSpecialRun* ShowRareAndSpecialItemsManager::CurrentRun() const
{
    return runs_.empty() ? nullptr : runs_.front().get();
}

Routine ShowRareAndSpecialItemsManager::ShowRareOrSpecialFoundItems(ItemList AquredItems)
{
    return Show(Ref<ShowRareAndSpecialItemsManager>(this), std::move(AquredItems));
}

engine::RoutineHandle ShowRareAndSpecialItemsManager::StartShowRareOrSpecialFoundItems(ItemList AquredItems)
{
    return StartRoutine(ShowRareOrSpecialFoundItems(std::move(AquredItems)));
}

Routine ShowRareAndSpecialItemsManager::Show(Ref<ShowRareAndSpecialItemsManager> self, ItemList AquredItems)
{
    if (!self) co_return;
    auto run = std::make_shared<RareAndSpecialRun>();
    run->AquredItemsList = std::move(AquredItems);
    // Kind Rare feeds the collection panels and kind Special the single-item panels; swapping the
    // two output lists would swap the panels.
    GetSpecialOrRareItems(run->AquredItemsList, run->CollectibleObjects, run->RareStorageObjects);
    self->runs_.push_back(run);
    QueuePlace place{self, &self->runs_, run};

    // With runs A and B queued, B's test stays false while A is in front and turns true once A's
    // guard erases it. A vanished manager also ends the wait, hence the check right after it.
    auto myTurn = [self, run] { return !self || self->runs_.empty() || self->runs_.front() == run; };
    co_await engine::Until(myTurn);
    if (!self) co_return;

    for (const StorageObjectSO* item : run->RareStorageObjects) {
        UI_PanelSpawner* spawner = Spawner();
        if (!spawner) break;
        Routine panel = spawner->CreatePanel<UI_Panel_FoundRareItem>(std::make_shared<StorageObProp>(item));
        co_await panel;
    }
    PernamentScene* hub = PernamentScene::instance;
    const CollectionGenerator* generator =
        hub && hub->itemDistributMgr ? hub->itemDistributMgr->CollectionGenerator.get() : nullptr;
    // Without a generator the bundle list stays empty and the collection loop shows nothing.
    if (generator) run->SeparatedToCollections = generator->SeparateByCollection(run->CollectibleObjects);
    for (const CollectionFindings& bundle : run->SeparatedToCollections) {
        UI_PanelSpawner* spawner = Spawner();
        if (!spawner) break;
        Routine panel = spawner->CreatePanel<UI_Panel_FoundRareItemShowCollection>(std::make_shared<CollectionsData>(bundle));
        co_await panel;
    }
    // Reached with nothing to show as well; the run keeps its front place for this last frame.
    co_await engine::NextFrame();
}
