#pragma once
// The developer flags object. It exists only when a developer places it; the
// game reads its flags through Flag(), so without it every flag is off.

#include "engine/core/Component.h"

class TestingManager : public engine::Component {
public:
    static TestingManager* instance;

    bool CheckSystemLanguageInUpdate = false;  // the texts follow the device language every second
    bool DisableTutorial = false;              // no tutorial milestone can run

    void Awake() override;
    void OnDestroy() override;

    // The flag's value on the live object; false while none exists.
    static bool Flag(bool TestingManager::*flag) { return instance && instance->*flag; }
};
