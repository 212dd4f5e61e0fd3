#pragma once
// Reward particles that fly to a counter.

#include "game/counters/ParticleToTarget.h"
