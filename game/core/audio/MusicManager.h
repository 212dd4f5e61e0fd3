#pragma once
// Music.

#include "game/core/PernamentSceneAbstractComponent.h"

class MusicManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
