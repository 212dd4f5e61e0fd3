#pragma once
// Scene switches through the overlay scene.

#include "game/core/PernamentSceneAbstractComponent.h"

class TransitionManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
