#pragma once
// Texts by key in the chosen language.

#include "engine/platform/Device.h"
#include "game/core/PernamentSceneAbstractComponent.h"

class LocalizationManager : public PernamentSceneAbstractComponent {
public:
    void AwakeInitialize() override {}
    void StartInitialize() override {}

    // The device's language, as the game numbers languages.
    engine::SystemLanguage GetSystemLanguage() const { return engine::Device::SystemLanguage(); }
};
