/*
 * Declares a PernamentSceneAbstractComponent whose awake and start initialisation steps are empty.
 */
#pragma once
// Dumpster diving.

#include "game/core/PernamentSceneAbstractComponent.h"

class DumpsterDivingManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
