/*
 * Gathers the saved records behind shared pointers, where null stands for an absent slot, so a
 * reader has to test a pointer before using it. Copying this struct copies the pointers only, and
 * both copies then work on the same records.
 */
#pragma once
// The eight saved records in memory; a slot is absent until loaded or given
// its first-run record.

#include <memory>

#include "game/core/records/CitySavedData.h"
#include "game/core/records/CollectedObjectSavedData.h"
#include "game/core/records/GlobalSettings.h"
#include "game/core/records/LeagueData.h"
#include "game/core/records/PawnShopData.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/core/records/TimeStampData.h"
#include "game/core/records/TutorialProgressData.h"

struct DataToSave {
    std::shared_ptr<TimeStampData> timeStampData;
    std::shared_ptr<CitySavedData> CurrentCityData;
    // The leading :: reaches the type, whose name this member takes over inside the struct.
    std::shared_ptr<::PlayerSavedData> PlayerSavedData;
    std::shared_ptr<CollectedObjectSavedData> AllObjectSavedData;
    std::shared_ptr<::TutorialProgressData> TutorialProgressData;
    std::shared_ptr<GlobalSettings> globalSettings;
    std::shared_ptr<LeagueData> leagueData;
    std::shared_ptr<PawnShopData> pawnShopData;
};
