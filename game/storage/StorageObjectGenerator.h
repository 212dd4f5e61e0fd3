#pragma once
// Chooses a unit's items: a target value from the city's range, filled by
// picks whose wish is a random share of what is still missing, from the
// collection pool, the special pool, the never-found commons and then the
// valuable commons, topped with a few zero-value fillers.

#include <vector>

#include "engine/core/Component.h"
#include "game/storage/SeparatedStorageObjects.h"

// What one choice aimed at and how many pick steps it took (for tests and logs).
struct StorageObjectChoiceLog {
    int Target = 0;
    int Steps = 0;
};

class StorageObjectGenerator : public engine::Component {
public:
    static constexpr int MaxPickSteps = 100;

    std::vector<const StorageObjectSO*> GenerateStorageObjects(int MinPrise, int MaxPrice,
                                                               SeparatedStorageObjects& LevelStorageOBjects,
                                                               bool CollectionProbability, bool SpecialItemProbability,
                                                               StorageObjectChoiceLog* choiceLog = nullptr) const;

    // StorageCount flags; exactly one true at a random place when the roll succeeded.
    static std::vector<bool> CreateProbabilityLists(int StorageCount, bool IWillGenerateObject);
};
