#pragma once
// What the preference store holds for a record's slot, against the record itself: a save
// that changes nothing writes nothing, so tests ask whether the store holds the record.

#include <string>

#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveSlots.h"

template <class T>
bool StoreHolds(const T& record)
{
    const std::string key(SlotKey(SlotOf<T>()));
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key) == SaveLoadController::SaveToStringBinary(record);
}
