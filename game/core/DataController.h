#pragma once
// Base of every on-screen counter: connects to its manager while enabled and
// shows the number.

#include <string>

#include "engine/core/Component.h"
#include "game/core/DataManagersTypes.h"

class DataController : public engine::Component {
public:
    virtual DataManagersTypes ConnectTo() const = 0;
    void OnEnable() override;
    void OnDisable() override;
    virtual std::string GetString(int oldValue, int newValue, int MaxValue);
    virtual void SetText(int oldValue, int newValue, int MaxValue);

    // Last text written (the label itself arrives with the counter displays).
    std::string shownText;
    bool connected = false;

private:
    static engine::Routine RetryConnect(DataController* self);
};
