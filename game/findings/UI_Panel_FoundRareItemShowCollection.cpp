/*
 * Builds a row of cells for one collection, then plays a timed reveal that ends in a Claim or an
 * OK button. Initialize stores the findings, wires Claim, hides what grows in later and calls
 * FillCells, which has to come before Opening because Opening unlocks the cells gathered in
 * FoundItems. Opening then tests whether the collection is complete and sets CollectionCollected,
 * which picks the button. Each growth runs between StartFitter and StopFitter so that the layout
 * follows it. ReceivePrice runs from the Claim tap and guards itself with claimed_.
 */
#include "game/findings/UI_Panel_FoundRareItemShowCollection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/MoneyManager.h"
#include "game/storage/ItemsDistributionManager.h"

using engine::Ref;
using engine::Routine;

namespace {
engine::Routine OneFrame() { co_await engine::NextFrame(); }

// Null when the hub or its distribution manager is absent; both callers then treat nothing as
// collected.
const CollectionGenerator* Generator()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->itemDistributMgr ? hub->itemDistributMgr->CollectionGenerator.get() : nullptr;
}

// Shown at zero size, to grow in later.
void HideShrunk(engine::GameObject* shown, engine::Transform* grows)
{
    if (shown) shown->SetActive(false);
    if (grows) grows->SetLocalScale(engine::Vector3::zero());
}
} // namespace

void UI_Panel_FoundRareItemShowCollection::InitializeProgressButton(std::function<void()> ButtonAction)
{
    ProgressButtonActionOrClose(std::move(ButtonAction));
}

void UI_Panel_FoundRareItemShowCollection::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    if (SoundManager::instance) SoundManager::instance->PlayAudioDelayed(SoundFxTypes::YouLevelUp, 0.25f, 1.0f);
    auto input = std::dynamic_pointer_cast<CollectionsData>(panelData);
    if (input) CurrentFindings = input->CollectionData;
    else engine::Log::Error("The collection panel was opened without its collection");

    if (CollectionCompleted && CollectionCompleted->ClaimButton) {
        engine::Button* claim = CollectionCompleted->ClaimButton.get();
        // Cleared first, so that initializing the panel again does not stack a second set of
        // listeners on the button.
        claim->onClick.RemoveAllListeners();
        // The listeners hold this Ref and test it, so a tap that arrives after the panel has gone
        // does nothing.
        Ref<UI_Panel_FoundRareItemShowCollection> self(this);
        claim->onClick.AddListener([self] {
            if (self) self->ClearPanelRoutine();
        });
        claim->onClick.AddListener([self] {
            if (self) self->ReceivePrice();
        });
        claim->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
    }
    if (CollectionCompleted) {
        HideShrunk(CollectionCompleted->gameObject(), CollectionCompleted->parent.get());
        if (engine::Button* claim = CollectionCompleted->ClaimButton.get()) HideShrunk(claim->gameObject(), claim->transform());
    }
    // The whole button object is switched off, but the scale goes to zero on the inner Button when
    // there is one. Opening picks the transform by the same test; if the two differed, the button
    // would be switched on and stay at zero size.
    if (OkButton) HideShrunk(OkButton->gameObject(), OkButton->Button ? OkButton->Button->transform() : OkButton->transform());
    if (catalogGroup) ShowCollectionName(catalogGroup->GroupName_L.get(), Collection());
    FillCells();
}

void UI_Panel_FoundRareItemShowCollection::FillCells()
{
    LockedItems.clear();
    FoundItems.clear();
    const StorageObjectGroupSO* collection = Collection();
    if (!collection) return;
    const CollectionGenerator* generator = Generator();
    // CurrentFindings can be read without a test here, because Collection() returns null when it
    // is empty.
    const std::vector<const StorageObjectSO*>& found = CurrentFindings->CollectionObjects;
    for (const StorageObjectSO* member : collection->GroupedStorageObjects) {
        UI_StorageObjectItem* cell = NewItemCell(ScrollListParent.get());
        if (!cell) return;
        // New finds start as empty slots so that Unlock has something to reveal. The rest show
        // their final state at once, so LockedItems also holds members collected earlier. With
        // members A, B and C, where B is new and A was found before, FoundItems gets B and
        // LockedItems gets A and C; A shows its picture and C an empty slot.
        if (std::find(found.begin(), found.end(), member) != found.end()) {
            FoundItems.emplace_back(cell);
            cell->Fill(member, false);
        } else {
            LockedItems.emplace_back(cell);
            cell->Fill(member, generator && generator->IsObjectCollected(member));
        }
    }
}

Routine UI_Panel_FoundRareItemShowCollection::StartRoutinePanelSpecific() { return Opening(Ref<UI_Panel_FoundRareItemShowCollection>(this)); }

Routine UI_Panel_FoundRareItemShowCollection::EndRoutinePanelSpecific() { return OneFrame(); }

Routine UI_Panel_FoundRareItemShowCollection::Opening(Ref<UI_Panel_FoundRareItemShowCollection> self)
{
    if (!self) co_return;
    // A copy, because the loop suspends between cells and the panel, with its own vector, may be
    // gone by the time it resumes.
    const std::vector<Ref<UI_StorageObjectItem>> unlocking = self->FoundItems;
    for (const Ref<UI_StorageObjectItem>& cell : unlocking) {
        if (!cell) continue;
        Routine unlock = cell->Unlock();
        // Awaited inside the loop, so the cells open one after another. Each takes two waits of
        // 0.25 seconds, so three new finds need about 1.5 seconds.
        co_await unlock;
    }
    co_await engine::RealSeconds(0.25f);
    if (!self) co_return;

    const CollectionGenerator* generator = Generator();
    const StorageObjectGroupSO* collection = self->Collection();
    // The flag is only raised here, never lowered; without a generator it keeps the value it had.
    if (collection && generator && generator->IsCollectionCollected(collection)) self->CollectionCollected = true;
    UI_CollectionCompleted* completed = self->CollectionCompleted.get();
    if (self->CollectionCollected && completed) {
        self->StartFitter();
        // The reward is filled in before its object is switched on, so it never appears with an
        // old price.
        if (completed->collectiblePrice) completed->collectiblePrice->SetPrices(collection->Price, false);
        completed->gameObject()->SetActive(true);
        co_await engine::NextFrame();
        SoundManager::Play(SoundFxTypes::CashRegister, 1.0f);
        Routine grow = GrowIn(completed->parent.get());
        co_await grow;
        if (!self) co_return;
        self->StopFitter();
    }
    co_await engine::NextFrame();
    co_await engine::RealSeconds(0.25f);
    if (!self) co_return;

    // At most one button is chosen. A complete collection waits a further half second and takes
    // Claim, an incomplete one takes OK straight away. For an incomplete collection that puts OK
    // about 0.5 seconds after the last unlock: 0.25 before the completeness test and 0.25 after
    // it, plus a frame. If the button needed is not set, shown stays null and the routine ends
    // below.
    engine::GameObject* shown = nullptr;
    engine::Transform* grows = nullptr;
    if (self->CollectionCollected && completed && completed->ClaimButton) {
        co_await engine::RealSeconds(0.5f);
        if (!self) co_return;
        shown = completed->ClaimButton->gameObject();
        grows = completed->ClaimButton->transform();
    } else if (!self->CollectionCollected && self->OkButton) {
        shown = self->OkButton->gameObject();
        grows = self->OkButton->Button ? self->OkButton->Button->transform() : self->OkButton->transform();
    }
    if (!shown) co_return;
    self->StartFitter();
    shown->SetActive(true);
    co_await engine::NextFrame();
    Routine grow = GrowIn(grows);
    co_await grow;
    if (!self) co_return;
    self->StopFitter();
    co_await engine::NextFrame();
}

// Brings the target from the zero size left by HideShrunk to full size and returns when the
// animation has finished. A null target ends it at once.
Routine UI_Panel_FoundRareItemShowCollection::GrowIn(engine::Transform* target)
{
    if (!target) co_return;
    auto grow = AnimateTransformExtensions::AnimateLocalScale(target, 0.5f, engine::Vector3::one());
    Routine run = grow->Run();
    co_await run;
}

// Switches each layout group off and on once a frame, which makes it arrange its children again
// while one of them is changing size. The loop ends by itself only when the panel is gone, so a
// StartFitter needs a matching StopFitter.
Routine UI_Panel_FoundRareItemShowCollection::SizeFitterFit(Ref<UI_Panel_FoundRareItemShowCollection> self)
{
    while (self) {
        for (const Ref<engine::LayoutGroup>& layout : self->myLayoutList) {
            if (!layout) continue;
            layout->SetEnabled(false);
            layout->SetEnabled(true);
        }
        co_await engine::NextFrame();
    }
}

void UI_Panel_FoundRareItemShowCollection::StartFitter()
{
    // Any earlier run is stopped first; otherwise its handle would be overwritten and that loop
    // could no longer be stopped.
    StopFitter();
    FitterRoutine = StartRoutine(SizeFitterFit(Ref<UI_Panel_FoundRareItemShowCollection>(this)));
}

void UI_Panel_FoundRareItemShowCollection::StopFitter()
{
    if (FitterRoutine.valid()) StopRoutine(FitterRoutine);
    // An emptied handle makes a second StopFitter do nothing.
    FitterRoutine.reset();
}

void UI_Panel_FoundRareItemShowCollection::ReceivePrice()
{
    const StorageObjectGroupSO* collection = Collection();
    PernamentScene* hub = PernamentScene::instance;
    // A second tap before the panel has gone pays nothing more.
    if (claimed_ || !collection || !hub) return;
    // Set before the payment and only once collection and hub are known to exist, so a tap that
    // had nothing to pay with does not use up the claim.
    claimed_ = true;
    // The price kind only selects the counter; the amount is added in one place below. A price of
    // kind Gems with HowMuch 50 selects diamondsManager and adds 50 to it.
    DataManagerAbstract* counter = nullptr;
    switch (collection->Price.CurrentPrice) {
    case LeaguePrices::Money: counter = hub->moneyManager.get(); break;
    case LeaguePrices::Energy: counter = hub->energyManager.get(); break;
    case LeaguePrices::Gems: counter = hub->diamondsManager.get(); break;
    // Through their counters, so the count is saved at once and shown.
    case LeaguePrices::Xray: counter = hub->XrayShowerManager.get(); break;
    case LeaguePrices::Kickout: counter = hub->KickoutShowerManager.get(); break;
    case LeaguePrices::Apprisal: counter = hub->ApprisalShowerManager.get(); break;
    // Leaves counter null without being an error: this kind adds to no counter, and the test below
    // keeps it out of the error log.
    case LeaguePrices::LegueUpDownStay: break;
    }
    engine::Log::Info(engine::Log::Str("Collection reward claimed: ", collection->GroupName, ", kind ",
                                       static_cast<int>(collection->Price.CurrentPrice), ", ", collection->Price.HowMuch));
    if (counter) counter->AddValue(collection->Price.HowMuch, true, false, 0);
    else if (collection->Price.CurrentPrice != LeaguePrices::LegueUpDownStay)
        engine::Log::Error("The collection's reward has no counter to pay into");
}
