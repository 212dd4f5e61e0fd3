/*
 * Finds the item-name key for a text id by scanning the key table from 0 and stopping at the first
 * match.
 */
#include "game/core/StorageObjectSO.h"

bool StorageObjectNameFromTextID(int textID, StorageObjectNameEnums* name)
{
    using Table = TextKeyTable<StorageObjectNameEnums>;
    // Rejected before the scan, so a key whose own id is 0 cannot match.
    if (textID <= 0) return false;
    for (int value = 0; value < Table::count; ++value) {
        if (Table::Attribute(value).TextID != textID) continue;
        // On failure the output is left untouched.
        if (name) *name = static_cast<StorageObjectNameEnums>(value);
        return true;
    }
    return false;
}
