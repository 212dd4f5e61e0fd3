#pragma once
// Leagues.

#include "game/core/PernamentSceneAbstractComponent.h"

class LeagueManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}
};
