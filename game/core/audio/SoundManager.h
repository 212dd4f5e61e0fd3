#pragma once
// Sound effects.

#include "game/core/PernamentSceneAbstractComponent.h"

class SoundManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
