#pragma once
// Experience points and the player level.

#include "engine/core/Component.h"

class DataController;

class LevelUpManager : public engine::Component {
public:
    void ConnectController(DataController* /*controller*/, bool /*Disconect*/) {}
};
