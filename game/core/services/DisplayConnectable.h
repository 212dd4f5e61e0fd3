#pragma once
// A manager that on-screen displays connect to through the hub without being a counter manager
// (the level-up).

class DataController;

class DisplayConnectable {
public:
    virtual ~DisplayConnectable() = default;
    virtual void ConnectController(DataController* myController, bool DisconnectController) = 0;
};
