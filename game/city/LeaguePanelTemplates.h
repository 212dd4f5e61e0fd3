#pragma once
// The templates of the league's panels (standings, info, garage popup),
// registered with the panel spawner's list; and the map's league button.

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/storage/CollectionPrice.h"

class ButtonLeagueController;
class UI_LeaguePriceItem;

void RegisterLeaguePanels();
ButtonLeagueController* BuildLeagueButton(engine::RectTransform* parent, engine::Vector2 pos);
// One cell of a prize row under row: the kind's badge and its amount, or the tier arrows.
UI_LeaguePriceItem* LeaguePriceCell(engine::RectTransform* row, LeaguePrices kind);
