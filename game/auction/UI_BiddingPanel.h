#pragma once
// The bidding screen lives with its own screens.
#include "game/bidding/UI_BiddingPanel.h"
