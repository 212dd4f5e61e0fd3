/*
 * Reads the sound and music switches from the live save record on each call, counting both as on
 * while the hub, save manager or settings are absent; Save requests saving of the settings alone.
 */
#include "game/core/audio/AudioSettings.h"

#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"

GlobalSettings* AudioSettings::Live()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return nullptr;
    return hub->saveLoadMgr->LastSavedData.globalSettings.get();
}

bool AudioSettings::SoundOn()
{
    const GlobalSettings* s = Live();
    return !s || s->EnableSound;
}

bool AudioSettings::MusicOn()
{
    const GlobalSettings* s = Live();
    return !s || s->EnableMusic;
}

void AudioSettings::Save()
{
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->saveLoadMgr) hub->saveLoadMgr->SaveSpecific(SaveLoadThis::globalSettings);
}
