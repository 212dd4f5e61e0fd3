#pragma once
// The league's pictures, drawn once: a medal per tier and the cup of the
// map's league button (gold while a league runs, silver-blue in the
// off-season, grey while the league is not yet open).

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/core/records/LeagueData.h"

std::shared_ptr<const engine::Sprite> LeagueMedalSprite(LeagueType tier);
engine::Color LeagueTierColour(LeagueType tier);
enum class LeagueCupLook { Disabled, Enabled, OffSeason };
std::shared_ptr<const engine::Sprite> LeagueCupSprite(LeagueCupLook look);
