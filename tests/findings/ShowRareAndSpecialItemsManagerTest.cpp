// The rare, special and collection panels run as a haul runs them, on the
// game's hub with its templates and design data, closed by taps.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/findings/CollectionGenerator.h"
#include "game/findings/ItemManager.h"
#include "game/findings/ShowRareAndSpecialItemsManager.h"
#include "game/findings/UI_Panel_FoundRareItem.h"
#include "game/findings/UI_Panel_FoundRareItemShowCollection.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageDesignData.h"
#include "tests/counters/CounterHub.h"

namespace {

using Items = std::vector<const StorageObjectSO*>;

// Drives the manager's routine from a test: Show starts a run, Closer finds the button that would
// end the panel now open, and CloseEach alternates waiting and tapping until the run is over. The
// panel lookups search the live objects each time, so no panel pointer is kept between steps.
struct RareWorld : CounterHub {
    // The base is constructed before this member, so the hub already exists here; the pointer is
    // borrowed from it.
    ShowRareAndSpecialItemsManager* manager = hub->RareSpecialManager.get();
    engine::GameObject* host = engine::GameObject::Create("Caller");

    CollectedObjectSavedData& found() { return *saves->LastSavedData.AllObjectSavedData; }
    const StorageObjectCollectionsSO& collections() { return *hub->itemDistributMgr->AllCollectionObjects; }
    // Searches the list the hub holds at the moment of the call and returns the first match, so a
    // test that swaps the list must look up its collections beforehand.
    const StorageObjectGroupSO* Paying(LeaguePrices kind)
    {
        for (const StorageObjectGroupSO* c : collections().AllCollectionGroups)
            if (c->Price.CurrentPrice == kind) return c;
        ADD_FAILURE() << "no collection pays reward kind " << static_cast<int>(kind);
        return nullptr;
    }
    static const StorageObjectSO* Special(int n)
    {
        // The count drops only on special items, because the kind is tested first. Special(1)
        // passes the first special, taking n from 1 to 0, and returns the second.
        for (const StorageObjectSO* item : GameItemData().Items())
            if (item->objectType == ObjectType::Special && n-- == 0) return item;
        ADD_FAILURE() << "too few special items";
        return nullptr;
    }
    void MarkFound(const Items& items)
    {
        for (const StorageObjectSO* item : items) found().AddToArray(item->ObjectID);
    }
    // Waited on by a caller of its own, as the garage visit waits.
    engine::RoutineHandle Show(Items haul)
    {
        // A new component for each call gives every run its own waiter, so several can be waiting
        // at once on the same host.
        return host->AddComponent<engine::Component>()->StartRoutine(manager->ShowRareOrSpecialFoundItems(std::move(haul)));
    }
    static UI_Panel_FoundRareItem* RarePanel()
    {
        auto open = Live<UI_Panel_FoundRareItem>();
        return open.empty() ? nullptr : open.front();
    }
    static UI_Panel_FoundRareItemShowCollection* CollectionPanel()
    {
        auto open = Live<UI_Panel_FoundRareItemShowCollection>();
        return open.empty() ? nullptr : open.front();
    }
    // Looks at the whole chain of parents, so a button that is itself active under a hidden parent
    // counts as not shown.
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // Goes through the event system instead of invoking the button, so the result also tells
    // whether the tap reached an object.
    static bool Tap(engine::Component* c) { return c && engine::EventSystem::Get().TapObject(c->gameObject()) != nullptr; }
    static engine::Button* Claim(UI_Panel_FoundRareItemShowCollection* p) { return p->CollectionCompleted->ClaimButton.get(); }

    // The button that ends the panel open now, once the panel is open and the button grown in whole.
    static engine::Component* Closer()
    {
        // Button and panel are set together, so the readiness test below judges the button of the
        // very panel it belongs to. On a collection panel Claim is taken if it shows, otherwise
        // the progress button.
        engine::Component* button = nullptr;
        UI_Panel_Logic_Abstact* panel = nullptr;
        if (UI_Panel_FoundRareItem* rare = RarePanel()) button = rare->ProgressButton.get(), panel = rare;
        else if (UI_Panel_FoundRareItemShowCollection* c = CollectionPanel())
            button = Shown(Claim(c)) ? static_cast<engine::Component*>(Claim(c)) : c->ProgressButton.get(), panel = c;
        // The scale must be exactly 1, so a button still growing is not offered, and the event
        // system must accept a tap on it. Until all of this holds the caller gets null and keeps
        // waiting.
        const bool ready = panel && panel->PanelRoutine.has_value() && Shown(button) && button->transform()->localScale().x == 1.0f &&
                           engine::EventSystem::Get().CanTap(button->gameObject());
        return ready ? button : nullptr;
    }
    // Closes each panel as it comes, tapping OK or Claim, and names them in order.
    std::vector<std::string> CloseEach(const engine::RoutineHandle& run)
    {
        std::vector<std::string> shown;
        // The wait ends when the run is over or a button is ready, and the second test tells these
        // apart. If ten seconds pass with neither, the loop stops and the check after it reports
        // the run as stuck.
        while (world.RunUntil([&] { return !run.IsRunning() || Closer(); }, 10.0) && run.IsRunning()) {
            // A Ref turns false once its object is destroyed, which a raw pointer would not. The
            // wait after the tap relies on this; without it the next turn could find the same
            // panel again and list it twice.
            engine::Ref<engine::Component> panel;
            if (UI_Panel_FoundRareItem* rare = RarePanel()) {
                panel = rare;
                shown.push_back("special " + rare->CurrentSpecialOrRareObject->NameForChecking);
            } else if (UI_Panel_FoundRareItemShowCollection* c = CollectionPanel()) {
                panel = c;
                std::string line = "collection " + c->CurrentFindings->CurrentCollection->GroupName;
                for (const auto* item : c->CurrentFindings->CollectionObjects) line += " " + item->NameForChecking;
                shown.push_back(line);
            }
            // The names are taken before this tap, since the panel may no longer be there to read
            // afterwards.
            EXPECT_TRUE(Tap(Closer()));
            EXPECT_TRUE(world.RunUntil([&] { return !panel; }, 2.0)) << "the panel closes";
        }
        EXPECT_FALSE(run.IsRunning()) << "a panel that does not end";
        return shown;
    }
};

} // namespace

// Specials each on their own panel in haul order, repeats included, then one
// panel per collection in order of its first item; other kinds show nothing.
TEST(ShowRareAndSpecialItems, PanelsComeInHaulOrder)
{
    RareWorld w;
    const StorageObjectGroupSO* a = w.Paying(LeaguePrices::Money);
    const StorageObjectGroupSO* b = w.Paying(LeaguePrices::Gems);
    const StorageObjectSO *s1 = RareWorld::Special(0), *s2 = RareWorld::Special(1);
    const StorageObjectSO *a1 = a->GroupedStorageObjects[0], *b1 = b->GroupedStorageObjects[0], *b2 = b->GroupedStorageObjects[1];
    const StorageObjectSO* common = w.hub->itemDistributMgr->AllCommonObjects->GroupedStorageObjects[0];
    struct Case {
        const char* name;
        Items haul;
        std::vector<std::string> panels;
    };
    // In the first case b1 precedes a1, so the panel for b comes before the one for a, and b2
    // joins it although it is last in the haul. Both specials come ahead of them even though b1
    // opens the haul.
    const Case cases[] = {
        {"two specials, three collection items", {b1, s1, common, a1, s2, b2},
         {"special " + s1->NameForChecking, "special " + s2->NameForChecking,
          "collection " + b->GroupName + " " + b1->NameForChecking + " " + b2->NameForChecking,
          "collection " + a->GroupName + " " + a1->NameForChecking}},
        {"one special twice", {s1, s1}, {"special " + s1->NameForChecking, "special " + s1->NameForChecking}},
        {"nothing notable", {common}, {}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RoutineHandle run = w.Show(c.haul);
        EXPECT_EQ(w.CloseEach(run), c.panels);
        EXPECT_FALSE(run.IsRunning());
        // The count includes the run being shown, so zero means the finished run has left the
        // queue. The cases share one world, and a leftover would hold up the next.
        EXPECT_EQ(w.manager->RunsWaiting(), 0u);
    }
}

// The haul's members unlock to their pictures; Claim appears only once every
// member is found, whichever haul found the others; OK otherwise.
TEST(ShowRareAndSpecialItems, ClaimOnlyForACompleteCollection)
{
    struct Case {
        const char* name;
        int foundBefore;  // members found in earlier hauls
        int inHaul;       // the next members, found now
        bool complete;
    };
    for (const Case& c : {Case{"first of its members", 0, 1, false}, Case{"all but one", 0, 2, false},
                          Case{"the last one", 2, 1, true}, Case{"all at once", 0, 3, true}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that members found in one case are not still flagged in
        // the next.
        RareWorld w;
        const StorageObjectGroupSO* coins = w.Paying(LeaguePrices::Xray);
        // The cases count on three members: the slices below take up to three, and completeness is
        // stated for that size.
        ASSERT_EQ(coins->GroupedStorageObjects.size(), 3u);
        const Items& members = coins->GroupedStorageObjects;
        // The members are cut into two adjoining slices. For "the last one", members 0 and 1 are
        // marked here and member 2 forms the haul; for "all at once" this slice is empty and the
        // haul takes all three.
        w.MarkFound(Items(members.begin(), members.begin() + c.foundBefore));
        const Items haul(members.begin() + c.foundBefore, members.begin() + c.foundBefore + c.inHaul);
        w.MarkFound(haul);  // the findings panel records the haul first
        engine::RoutineHandle run = w.Show(haul);
        w.world.RunUntil([] { return RareWorld::Closer() != nullptr; }, 10.0);
        UI_Panel_FoundRareItemShowCollection* panel = RareWorld::CollectionPanel();
        ASSERT_NE(panel, nullptr);
        // Found cells hold this haul's members and locked cells the rest, including those found
        // earlier. For "the last one" that is one found and two locked, though the collection is
        // complete.
        ASSERT_EQ(panel->FoundItems.size() + panel->LockedItems.size(), members.size());
        EXPECT_EQ(panel->FoundItems.size(), haul.size());
        for (const auto& cell : panel->FoundItems) {
            EXPECT_EQ(cell->SpriteImage->transform()->localScale().x, 1.0f);
            EXPECT_EQ(cell->SpriteImage->color.a, 1.0f) << "unlocked to its picture";
        }
        for (const auto& cell : panel->LockedItems) {
            // A locked cell found in an earlier haul can be clicked and has its own picture; one
            // never found cannot, and shows the empty slot.
            const bool foundEarlier = w.found().IsObjectSaved(cell->storageObjectSO->ObjectID);
            EXPECT_EQ(cell->CanBeClicked, foundEarlier);
            EXPECT_EQ(cell->SpriteImage->sprite == w.hub->itemManager->empthySlotSprite, !foundEarlier);
        }
        EXPECT_EQ(RareWorld::Shown(panel->CollectionCompleted.get()), c.complete);
        EXPECT_EQ(RareWorld::Shown(RareWorld::Claim(panel)), c.complete);
        EXPECT_EQ(RareWorld::Shown(panel->OkButton.get()), !c.complete);
        if (c.complete) {
            auto* shown = panel->CollectionCompleted->collectiblePrice.get();
            // Reward cells are indexed by the numeric value of the reward kind.
            const auto& cell = shown->Prices[static_cast<size_t>(LeaguePrices::Xray)];
            EXPECT_TRUE(RareWorld::Shown(cell.get()));
            EXPECT_EQ(cell->priceText->text(), "+ " + std::to_string(coins->Price.HowMuch));
        }
        // Ends the run before the world goes out of scope, and fails if the panel does not close.
        w.CloseEach(run);
    }
}

// Claim pays the reward into its counter, which saves it at once (power-ups
// included), once per tap of a panel; a later haul of a complete collection
// shows Claim again and pays again.
TEST(ShowRareAndSpecialItems, ClaimPaysEachRewardKindAndSavesIt)
{
    struct Case {
        LeaguePrices kind;
        // A pointer to member lets one loop body read whichever counter the case names.
        int PlayerSavedData::*count;
    };
    for (const Case& c : {Case{LeaguePrices::Money, &PlayerSavedData::MoneyCount},
                          Case{LeaguePrices::Energy, &PlayerSavedData::EnergyCount},
                          Case{LeaguePrices::Gems, &PlayerSavedData::DimondsCount},
                          Case{LeaguePrices::Xray, &PlayerSavedData::PowerupXrayCount},
                          Case{LeaguePrices::Kickout, &PlayerSavedData::PowerupKickofCount},
                          Case{LeaguePrices::Apprisal, &PlayerSavedData::PowerupApprisalCount}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RareWorld w;
        const StorageObjectGroupSO* collection = w.Paying(c.kind);
        // With every member found beforehand, both hauls below meet a complete collection and must
        // offer Claim.
        w.MarkFound(collection->GroupedStorageObjects);
        const int before = w.player().*c.count;
        for (int haul = 1; haul <= 2; ++haul) {
            engine::RoutineHandle run = w.Show({collection->GroupedStorageObjects.back()});
            w.world.RunUntil([] { return RareWorld::Closer() != nullptr; }, 10.0);
            UI_Panel_FoundRareItemShowCollection* panel = RareWorld::CollectionPanel();
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(RareWorld::Shown(RareWorld::Claim(panel)));
            // Invoke calls the button's listeners directly, and the tap follows before any frame
            // has run. Together they must pay one reward, not two.
            RareWorld::Claim(panel)->onClick.Invoke();  // a second tap in the same frame
            ASSERT_TRUE(RareWorld::Tap(RareWorld::Claim(panel)));
            w.Run(2.0);
            EXPECT_FALSE(run.IsRunning());
            // Reloading replaces the values in memory with the stored ones, so a reward that was
            // added but not saved fails the next check. The expected total grows by one reward per
            // haul: with a reward of 10, before + 10 and then before + 20.
            w.saves->LoadSpecific(SaveLoadThis::PlayerData);  // what the store holds
            EXPECT_EQ(w.player().*c.count, before + haul * collection->Price.HowMuch);
        }
    }
}

// A reward that pays nothing closes the panel; a row with too few cells for
// the reward's kind shows none and says so; the all-cleared mark stands
// alone; the catalog's group shows each member found or not, and its reward,
// and a collection without members leaves the group bare.
TEST(ShowRareAndSpecialItems, RewardRowsAndCollectionGroups)
{
    RareWorld w;
    const StorageObjectGroupSO* game = w.Paying(LeaguePrices::Money);
    const StorageObjectGroupSO* coins = w.Paying(LeaguePrices::Xray);
    const StorageObjectCollectionsSO* gameCollections = &w.collections();
    // A copy keeps the real members but can be given another reward without altering the game's
    // own data.
    StorageObjectGroupSO tiers = *game;
    tiers.Price = {LeaguePrices::LegueUpDownStay, 1};
    StorageObjectGroupSO empty;
    empty.Price = {LeaguePrices::Gems, 5};
    StorageObjectCollectionsSO mine;
    mine.AllCollectionGroups = {&tiers, &empty};
    // The hub now points at a local list, so both real collections had to be looked up above. The
    // game's list is put back further down.
    w.hub->itemDistributMgr->AllCollectionObjects = &mine;
    w.MarkFound(tiers.GroupedStorageObjects);
    // Copied by value, so that it keeps the old counts while the live data may change.
    const PlayerSavedData before = w.player();
    engine::RoutineHandle run = w.Show({tiers.GroupedStorageObjects[0]});
    w.world.RunUntil([] { return RareWorld::Closer() != nullptr; }, 10.0);
    UI_Panel_FoundRareItemShowCollection* panel = RareWorld::CollectionPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RareWorld::Tap(RareWorld::Claim(panel)));
    w.Run(2.0);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(w.player().MoneyCount, before.MoneyCount);
    EXPECT_EQ(w.player().DimondsCount, before.DimondsCount);

    engine::GameObject* groupObject = engine::GameObject::Instantiate(w.hub->itemManager->CatalogCollectibleTemplate,
                                                                      w.spawner->PanelParent.get());
    auto* group = groupObject->GetComponent<UI_CatalogCollectionGroup>();
    UI_Collectibles_Price& row = *group->Prices;
    {
        engine::LogCapture log;
        // Keeps references to all the cells, both to check those that the shortened row drops and
        // to restore the row afterwards.
        std::vector<engine::Ref<UI_LeaguePriceItem>> all = row.Prices;
        row.Prices.resize(2);
        // Gems has the value 5, as the expected message shows, while the shortened row has only
        // positions 0 and 1. The row must report this and leave every cell hidden.
        row.SetPrices({LeaguePrices::Gems, 4}, false);
        EXPECT_TRUE(log.Contains("no cell for reward kind 5"));
        for (const auto& cell : all) EXPECT_FALSE(RareWorld::Shown(cell.get()));
        row.Prices = all;
    }
    // The same reward with the flag set shows the all-cleared mark in place of any price.
    row.SetPrices({LeaguePrices::Gems, 4}, true);
    EXPECT_TRUE(row.AllClearedImage->activeSelf());
    for (const auto& cell : row.Prices) EXPECT_FALSE(RareWorld::Shown(cell.get()));

    // Clears the flags set for the earlier part, so that the one member marked below is the only
    // item found.
    w.found() = CollectedObjectSavedData();
    w.hub->itemDistributMgr->AllCollectionObjects = gameCollections;
    w.MarkFound({coins->GroupedStorageObjects[1]});
    group->FillCollection(coins);
    ASSERT_EQ(group->Items.size(), coins->GroupedStorageObjects.size());
    for (size_t i = 0; i < group->Items.size(); ++i) {
        EXPECT_EQ(group->Items[i]->storageObjectSO, coins->GroupedStorageObjects[i]);
        EXPECT_EQ(group->Items[i]->CanBeClicked, i == 1);
        // The button stays off even for the found member, whose cell is marked as clickable.
        EXPECT_FALSE(group->Items[i]->buttonController->button->interactable());
        EXPECT_EQ(group->Items[i]->AnimOpenable->canvasGroup->GetAlpha(), 0.0f) << "faded in by the catalog";
    }
    EXPECT_TRUE(RareWorld::Shown(row.Prices[static_cast<size_t>(LeaguePrices::Xray)].get()));
    // The mark switched on above must go off again, since only one member of this collection is
    // found.
    EXPECT_FALSE(row.AllClearedImage->activeSelf());

    // A second, untouched copy of the template, because the first group already holds cells and a
    // changed price row.
    auto* bare = engine::GameObject::Instantiate(w.hub->itemManager->CatalogCollectibleTemplate, w.spawner->PanelParent.get())
                     ->GetComponent<UI_CatalogCollectionGroup>();
    bare->FillCollection(&empty);
    EXPECT_TRUE(bare->Items.empty());
    EXPECT_EQ(bare->CollectionsItemsParent->gameObject()->children().size(), 0u);
    for (const auto& cell : bare->Prices->Prices) EXPECT_FALSE(RareWorld::Shown(cell.get())) << "the row as the template has it";
}

// Runs started while others show wait their turn and keep their own lists;
// one started without a waiter runs on the manager.
TEST(ShowRareAndSpecialItems, RunsQueueWithTheirOwnLists)
{
    RareWorld w;
    const StorageObjectSO *s1 = RareWorld::Special(0), *s2 = RareWorld::Special(1);
    const StorageObjectGroupSO* lamps = w.Paying(LeaguePrices::Gems);
    // The first run has a waiter on the host, while the second is started on the manager itself;
    // both must pass through the same queue.
    engine::RoutineHandle first = w.Show({s1, lamps->GroupedStorageObjects[0]});
    engine::RoutineHandle second = w.manager->StartShowRareOrSpecialFoundItems({s2});
    w.Run(3.0);
    // Two, because the run whose panel is open counts along with the one behind it.
    EXPECT_EQ(w.manager->RunsWaiting(), 2u);
    ASSERT_NE(RareWorld::RarePanel(), nullptr);
    EXPECT_EQ(RareWorld::Live<UI_Panel_FoundRareItem>().size(), 1u) << "one panel at a time";
    EXPECT_EQ(RareWorld::RarePanel()->CurrentSpecialOrRareObject, s1);
    ASSERT_NE(w.manager->CurrentRun(), nullptr);
    // The second haul has already been handed over, yet the current run must still hold its own
    // haul, split into one special and one collection item.
    EXPECT_EQ(w.manager->CurrentRun()->AquredItemsList, (Items{s1, lamps->GroupedStorageObjects[0]}));
    EXPECT_EQ(w.manager->CurrentRun()->RareStorageObjects, (Items{s1}));
    EXPECT_EQ(w.manager->CurrentRun()->CollectibleObjects, (Items{lamps->GroupedStorageObjects[0]}));

    // Returns as soon as the first run ends, without tapping a panel of the second, which is left
    // for the next call to close and name.
    std::vector<std::string> shown = w.CloseEach(first);
    EXPECT_EQ(shown.size(), 2u) << "the first run's special and its collection";
    EXPECT_FALSE(first.IsRunning());
    EXPECT_EQ(w.CloseEach(second), (std::vector<std::string>{"special " + s2->NameForChecking}));
    // With both runs finished the queue is empty and no run is current.
    EXPECT_EQ(w.manager->CurrentRun(), nullptr);
}
