#pragma once
// Base of every long-lived manager the hub starts: all start-up work happens
// in these two phases, never in the manager's own creation handler.

#include "engine/core/Component.h"

class PernamentSceneAbstractComponent : public engine::Component {
public:
    virtual void AwakeInitialize() = 0;
    virtual void StartInitialize() = 0;
};
