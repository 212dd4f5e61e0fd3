/*
 * Chooses a unit's items by drawing a target price and adding picks until their sum reaches it or
 * the step limit runs out, then appends a few zero-value fillers that do not count. A separate
 * helper decides which unit of a visit gets a special flag.
 */
#include "game/storage/StorageObjectGenerator.h"

#include <cstdint>

#include "game/storage/FreshRandom.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/PernamentScene.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/core/Utility.h"
#include "game/storage/StorageTutorialLink.h"

namespace {

// The bidding tutorial wins over the power-ups one, which fixes only units 0 and 1; other units
// keep the drawn price.
int TargetFor(int drawn)
{
    if (StorageTutorialLink::CanIRunGlobalTutorial(TutorialProgressGlobal::BiddingIntroduction)) return 1010;
    if (StorageTutorialLink::CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction)) {
        switch (StorageTutorialLink::CurrentStorageIndexForTutorial()) {
        case 0: return 925;
        case 1: return 1050;
        default: break;
        }
    }
    return drawn;
}

} // namespace

std::vector<const StorageObjectSO*> StorageObjectGenerator::GenerateStorageObjects(
    int MinPrise, int MaxPrice, SeparatedStorageObjects& LevelStorageOBjects, bool CollectionProbability,
    bool SpecialItemProbability, StorageObjectChoiceLog* choiceLog) const
{
    PernamentScene* hub = PernamentScene::instance;
    ItemsDistributionManager* items = hub ? hub->itemDistributMgr.get() : nullptr;
    std::vector<const StorageObjectSO*> result;
    // Without the manager the result is empty and choiceLog is left untouched.
    if (!items) return result;

    engine::DotNetRandom divisors = FreshRandom();
    // A copy, so whatever the picker does to it leaves the level's own list as it was.
    std::vector<const StorageObjectSO*> valuable = LevelStorageOBjects.ValuableCommonStorageObjects;
    // The draw happens even when a tutorial fixes the target.
    const int target = TargetFor(engine::PlatformRandom::Default().Range(MinPrise, MaxPrice));

    int64_t sum = 0;
    bool collection = CollectionProbability;
    bool special = SpecialItemProbability;
    bool commonsReached = false;
    int steps = 0;
    while (steps < MaxPickSteps) {
        const float divisor = static_cast<float>(divisors.Next(120, 190)) / 100.0f;
        // Each wish is a part of what is still lacking: with target 1000, sum 400 and divisor 1.5
        // it is 400.
        const int wish = static_cast<int>(static_cast<float>(target - sum) / divisor);
        std::vector<const StorageObjectSO*>* source = &valuable;
        // Collection, special and undiscovered commons get one turn each at most, in that order,
        // and a turn is spent even if nothing is picked. Later steps use the valuable commons.
        if (collection) {
            source = &LevelStorageOBjects.StorageItemsCollections;
            collection = false;
        } else if (special) {
            source = &LevelStorageOBjects.StorageSpecialItems;
            special = false;
        } else if (!commonsReached) {
            source = &items->NotDiscoveredCommonItems;  // never-found commons of any city
            commonsReached = true;
        }
        if (const StorageObjectSO* pick = items->PickSimmilarObjectFromList(*source, wish, true)) {
            result.push_back(pick);
            sum += pick->price;
        }
        // Failed picks count too, so the loop ends even when the lists have nothing to offer.
        ++steps;
        if (sum >= target) break;
    }

    const int fillers = engine::PlatformRandom::Default().Range(0, 5);
    for (const StorageObjectSO* filler : items->PickRandomObjects(LevelStorageOBjects.ZeroValuesCommonStorageObjects, fillers))
        result.push_back(filler);

    if (choiceLog) *choiceLog = {target, steps};
    return result;
}

std::vector<bool> StorageObjectGenerator::CreateProbabilityLists(int StorageCount, bool IWillGenerateObject)
{
    std::vector<bool> list;
    // At most one entry is true, and the shuffle decides where: a count of 4 with true gives one
    // true and three false. A count of 0 gives an empty list.
    for (int i = 0; i < StorageCount; ++i) list.push_back(i == 0 ? IWillGenerateObject : false);
    return Utility::ShuffleList(list);
}
