#pragma once
// The painted street behind the menu and the city: an evening sky, a row of
// storage units with their roll-up doors (the menu), grass (the city), the
// pavement and the road. Plain shapes in the theme's scenery colours; it
// catches no taps.

#include "engine/ui/RectTransform.h"

struct StreetBackdropLook {
    bool doors = true;       // the row of storage units; grass in its place when off
    float groundTop = -150;  // where the street starts, in canvas units from the centre
};

engine::RectTransform* BuildStreetBackdrop(engine::RectTransform* parent, const StreetBackdropLook& look);
