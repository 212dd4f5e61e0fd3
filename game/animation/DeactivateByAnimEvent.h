#pragma once
// Called from an event of an authored clip: removes its object for good.

#include "engine/core/Component.h"

class DeactivateByAnimEvent : public engine::Component {
public:
    void Deactivate();
};
