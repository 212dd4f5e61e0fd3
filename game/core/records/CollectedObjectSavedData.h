#pragma once
// One found flag per item id (slot AllObjects).

#include <vector>
#include "game/core/records/RecordFields.h"

inline constexpr int CollectedObjectsCount = 2000;

struct CollectedObjectSavedData {
    std::vector<bool> AllObjects = std::vector<bool>(CollectedObjectsCount, false);

    static constexpr const char* ClassName = "CollectedObjectSavedData";
    static constexpr auto Fields()
    {
        return std::make_tuple(records::BoolArray("AllObjects", &CollectedObjectSavedData::AllObjects));
    }

    // Ids outside 0..1999 are ignored (logged): they cannot come from valid data.
    void AddToArray(int ID);
    bool IsObjectSaved(int ObjectId) const;
};
