#pragma once
// The developer flags object. It exists only when a developer places it; the
// game reads its flags through DeveloperFlags::Flag, so without it every flag is off.

#include "engine/core/Component.h"
#include "game/core/DeveloperFlags.h"

class TestingManager : public engine::Component, public DeveloperFlags {
public:
    static TestingManager* instance;

    void Awake() override;
    void OnDestroy() override;
};
