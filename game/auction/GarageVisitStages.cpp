/*
 * Supplies the visit's screen stages in two forms: a base whose stages finish immediately, so a
 * visit can run with no interface, and a wrapper that passes each call to another set of screens.
 * A class derived from the wrapper can replace a few stages and leave the rest to the inner
 * object. In the base, only the item list does real work.
 */
#include "game/auction/GarageVisitStages.h"

#include <algorithm>

using engine::Routine;

// An empty coroutine, not an empty function: the visit awaits the result, and co_return lets that
// wait end without delay.
Routine GarageVisitScreens::OpponentsIntroduction(std::vector<const CharacterSO*>) { co_return; }
Routine GarageVisitScreens::FreePowerUpOffer() { co_return; }
Routine GarageVisitScreens::GeneralUIRun() { co_return; }
Routine GarageVisitScreens::UpdateStorageIndexUI(int, int) { co_return; }
Routine GarageVisitScreens::Prebidding() { co_return; }
Routine GarageVisitScreens::XrayEnd() { co_return; }
Routine GarageVisitScreens::CollectItems(std::shared_ptr<StorageUnit>) { co_return; }
Routine GarageVisitScreens::RunAllPanels() { co_return; }
Routine GarageVisitScreens::ResultScreen(PlayerManager*) { co_return; }
Routine GarageVisitScreens::ShowFindingsPanel(ItemList) { co_return; }
Routine GarageVisitScreens::ShowRareOrSpecialFoundItems(ItemList) { co_return; }

// Gathers the items of the given units, dearest first. Null units and items are skipped, so the
// comparison can read a price from every entry.
GarageVisitScreens::ItemList GarageVisitScreens::GetAllItems(const UnitList& units)
{
    ItemList all;
    for (const auto& unit : units)
        if (unit)
            for (const StorageObjectSO* item : unit->StorageOBjects)
                if (item) all.push_back(item);
    // The stable sort keeps equal prices in unit order: 40, 90, 40 becomes 90, 40, 40 with the
    // first unit's 40 still ahead.
    std::stable_sort(all.begin(), all.end(), [](const StorageObjectSO* a, const StorageObjectSO* b) { return a->price > b->price; });
    return all;
}

// A null inner is replaced by the plain base screens, so the forwarding methods can use inner_
// without a test.
WrappedVisitScreens::WrappedVisitScreens(std::shared_ptr<GarageVisitScreens> inner)
    : inner_(inner ? std::move(inner) : std::make_shared<GarageVisitScreens>())
{
}

Routine WrappedVisitScreens::OpponentsIntroduction(std::vector<const CharacterSO*> characters)
{
    // Returns the inner routine itself instead of awaiting it, so wrapping adds no coroutine of
    // its own.
    return inner_->OpponentsIntroduction(std::move(characters));
}
Routine WrappedVisitScreens::FreePowerUpOffer() { return inner_->FreePowerUpOffer(); }
Routine WrappedVisitScreens::GeneralUIRun() { return inner_->GeneralUIRun(); }
Routine WrappedVisitScreens::UpdateStorageIndexUI(int current, int count) { return inner_->UpdateStorageIndexUI(current, count); }
void WrappedVisitScreens::ResetItemStage() { inner_->ResetItemStage(); }
void WrappedVisitScreens::MakePowerUpsAvailable() { inner_->MakePowerUpsAvailable(); }
Routine WrappedVisitScreens::Prebidding() { return inner_->Prebidding(); }
Routine WrappedVisitScreens::XrayEnd() { return inner_->XrayEnd(); }
Routine WrappedVisitScreens::CollectItems(std::shared_ptr<StorageUnit> unit) { return inner_->CollectItems(std::move(unit)); }
Routine WrappedVisitScreens::RunAllPanels() { return inner_->RunAllPanels(); }
Routine WrappedVisitScreens::ResultScreen(PlayerManager* players) { return inner_->ResultScreen(players); }
GarageVisitScreens::ItemList WrappedVisitScreens::GetAllItems(const UnitList& units) { return inner_->GetAllItems(units); }
Routine WrappedVisitScreens::ShowFindingsPanel(ItemList items) { return inner_->ShowFindingsPanel(std::move(items)); }
Routine WrappedVisitScreens::ShowRareOrSpecialFoundItems(ItemList items)
{
    return inner_->ShowRareOrSpecialFoundItems(std::move(items));
}
