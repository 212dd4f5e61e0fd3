#pragma once
// A manager that keeps countdown displays of its own saved stamps: the time stamps hand it the
// displays that register for them.

#include "game/core/AllTimeStampTypes.h"

class UI_Panel_RemainingTimeShower;

class TimeShowerHost {
public:
    virtual ~TimeShowerHost() = default;
    virtual void ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes timeStamType) = 0;
    virtual void DisconnectTimeShower(AllTimeStampTypes /*timeStamType*/) {}
};
