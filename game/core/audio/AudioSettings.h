#pragma once
// The player's sound and music settings as both audio services read and
// save them: the in-memory globalSettings record of the save manager.

struct GlobalSettings;

struct AudioSettings {
    // None before the save manager has loaded the records.
    static GlobalSettings* Live();
    // A missing record counts as on, as for a new player.
    static bool SoundOn();
    static bool MusicOn();
    static void Save();
};
