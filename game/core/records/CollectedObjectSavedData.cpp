/*
 * Sets and reads found flags by item id, with the flag array's current size as the limit.
 */
#include "game/core/records/CollectedObjectSavedData.h"

#include "engine/core/Log.h"

void CollectedObjectSavedData::AddToArray(int ID)
{
    if (ID < 0 || ID >= static_cast<int>(AllObjects.size())) {
        engine::Log::Warning(engine::Log::Str("Found-items record: item id ", ID, " is out of range, ignored"));
        return;
    }
    AllObjects[ID] = 1;
}

bool CollectedObjectSavedData::IsObjectSaved(int ObjectId) const
{
    // An id out of range counts as not found, without a warning.
    if (ObjectId < 0 || ObjectId >= static_cast<int>(AllObjects.size())) return false;
    return AllObjects[ObjectId] != 0;
}
