#pragma once
// The templates of the league's panels (standings, info, garage popup),
// registered with the panel spawner's list; and the map's league button.

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class ButtonLeagueController;

void RegisterLeaguePanels();
ButtonLeagueController* BuildLeagueButton(engine::RectTransform* parent, engine::Vector2 pos);
