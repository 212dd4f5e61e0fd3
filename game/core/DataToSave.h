#pragma once
// The eight saved records in memory; a slot is absent until loaded or given
// its first-run record.

#include <memory>

#include "game/city/CitySavedData.h"
#include "game/city/LeagueData.h"
#include "game/core/GlobalSettings.h"
#include "game/core/PlayerSavedData.h"
#include "game/core/TimeStampData.h"
#include "game/findings/CollectedObjectSavedData.h"
#include "game/pawnshop/PawnShopData.h"
#include "game/tutorial/TutorialProgressData.h"

struct DataToSave {
    std::shared_ptr<TimeStampData> timeStampData;
    std::shared_ptr<CitySavedData> CurrentCityData;
    std::shared_ptr<::PlayerSavedData> PlayerSavedData;
    std::shared_ptr<CollectedObjectSavedData> AllObjectSavedData;
    std::shared_ptr<::TutorialProgressData> TutorialProgressData;
    std::shared_ptr<GlobalSettings> globalSettings;
    std::shared_ptr<LeagueData> leagueData;
    std::shared_ptr<PawnShopData> pawnShopData;
};
