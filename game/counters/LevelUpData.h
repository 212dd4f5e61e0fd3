#pragma once
// The level-up panel's input: the level just reached.

#include "game/ui/PanelDataClass.h"

class LevelUpData : public PanelDataClass {
public:
    int NewLevel = 0;
    explicit LevelUpData(int _NewLevel) : NewLevel(_NewLevel) {}
};
