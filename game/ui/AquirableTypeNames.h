#pragma once
// The names of the reward and price kinds as design data writes them.

#include "engine/data/DataReader.h"
#include "game/core/localisation/TextKeysRewards.h"
#include "game/ui/ButtonPresets.h"

const engine::EnumNames<GameAquirableTypes>& GameAquirableTypesNames();
const engine::EnumNames<GameTakeTypes>& GameTakeTypesNames();
const engine::EnumNames<buttonType>& ButtonTypeNames();
