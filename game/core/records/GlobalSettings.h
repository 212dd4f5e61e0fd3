/*
 * Holds the language, ad and audio choices and describes them for saving. A record made without
 * arguments is in English with ads, sound and music on.
 */
#pragma once
// The player's app settings (slot globalSettings). Members in stored order.

#include "engine/platform/Device.h"
#include "game/core/records/RecordFields.h"

using SystemLanguage = engine::SystemLanguage;

struct GlobalSettings {
    SystemLanguage GameLanguage = SystemLanguage::English;
    bool RemoveAds = false;
    bool EnableSound = true;
    bool EnableMusic = true;

    static constexpr const char* ClassName = "GlobalSettings";
    // The tuple fixes the order in the stream, apart from the order of the members above, so a
    // change to either has to be made in both.
    static constexpr auto Fields()
    {
        using namespace records;
        using R = GlobalSettings;
        return std::make_tuple(Enum("GameLanguage", "SystemLanguage", &R::GameLanguage), Bool("RemoveAds", &R::RemoveAds),
                               Bool("EnableSound", &R::EnableSound), Bool("EnableMusic", &R::EnableMusic));
    }

    GlobalSettings() = default;
    GlobalSettings(SystemLanguage language, bool removeAds, bool enableSound, bool enableMusic)
        : GameLanguage(language), RemoveAds(removeAds), EnableSound(enableSound), EnableMusic(enableMusic)
    {
    }
};
