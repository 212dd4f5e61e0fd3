#pragma once
// One found flag per item id (slot AllObjects).

#include <vector>

inline constexpr int CollectedObjectsCount = 2000;

struct CollectedObjectSavedData {
    std::vector<bool> AllObjects = std::vector<bool>(CollectedObjectsCount, false);

    // Ids outside 0..1999 are ignored (logged): they cannot come from valid data.
    void AddToArray(int ID);
    bool IsObjectSaved(int ObjectId) const;
};
