#pragma once
// The league's tuning, data/league/League.json: the schedule of its
// periods, the number on the page of a league not yet open, per tier its
// reference score and the prizes of its rank categories, and the opponents'
// names. A tier without prizes, a threshold below 1 or an empty name list is
// refused with the file and field named.

#include "game/city/LeagueSettingsSO.h"
#include "game/core/TimeBasedRepeatableSettings.h"

namespace engine {
class DataReader;
class DataRegistry;
} // namespace engine

class LeagueManager;

struct LeagueDesignData {
    int PlayerLevelValueToEnableLeague = 0;
    TimeBasedRepeatableSettings TimeSettings;
    LeagueSettingsSO LeagueSettings;

    static LeagueDesignData Read(engine::DataReader& r);
    void ApplyTo(LeagueManager& league) const;
};

// Reads the file into the registry (record "League").
void LoadLeagueDesignData(engine::DataRegistry& data);
