#pragma once
// The controller lives with the quit panel in game/menu.
#include "game/menu/QuitGameController.h"
