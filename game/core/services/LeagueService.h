#pragma once
// What the lower layers ask of the league: its countdown, its saved record and the profit of a
// garage visit added to the player's score.

#include "game/core/services/TimeShowerHost.h"

struct LeagueData;

class LeagueService : public TimeShowerHost {
public:
    virtual LeagueData* GetStoredleagueData() const = 0;
    virtual void IncreaseLeagueProgress(int ProgressIncrement) = 0;
};
