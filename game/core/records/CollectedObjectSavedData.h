#pragma once
// One found flag per item id (slot AllObjects).

#include <cstdint>
#include <vector>
#include "game/core/records/RecordFields.h"

inline constexpr int CollectedObjectsCount = 2000;

struct CollectedObjectSavedData {
    // A byte a flag (0 or 1), as the saved stream holds them: saving and loading is a copy.
    std::vector<uint8_t> AllObjects = std::vector<uint8_t>(CollectedObjectsCount, 0);

    static constexpr const char* ClassName = "CollectedObjectSavedData";
    static constexpr auto Fields()
    {
        return std::make_tuple(records::BoolArray("AllObjects", &CollectedObjectSavedData::AllObjects));
    }

    // Ids outside 0..1999 are ignored (logged): they cannot come from valid data.
    void AddToArray(int ID);
    bool IsObjectSaved(int ObjectId) const;
};
