#pragma once
// Creates and runs the generic panels.

#include "game/core/PernamentSceneAbstractComponent.h"

class UI_PanelSpawner : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
