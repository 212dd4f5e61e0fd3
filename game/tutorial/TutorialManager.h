#pragma once
// Tutorial steps and milestones.

#include "game/core/PernamentSceneAbstractComponent.h"

class TutorialManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
