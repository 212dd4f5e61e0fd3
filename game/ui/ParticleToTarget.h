#pragma once
// Reward particles that fly to a counter.

#include "engine/core/Component.h"

class ParticleToTarget : public engine::Component {
public:
};
