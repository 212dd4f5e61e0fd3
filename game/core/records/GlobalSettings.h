#pragma once
// The player's app settings (slot globalSettings). Members in stored order.

#include "engine/platform/Device.h"

using SystemLanguage = engine::SystemLanguage;

struct GlobalSettings {
    SystemLanguage GameLanguage = SystemLanguage::English;
    bool RemoveAds = false;
    bool EnableSound = true;
    bool EnableMusic = true;

    GlobalSettings() = default;
    GlobalSettings(SystemLanguage language, bool removeAds, bool enableSound, bool enableMusic)
        : GameLanguage(language), RemoveAds(removeAds), EnableSound(enableSound), EnableMusic(enableMusic)
    {
    }
};
