/*
 * Asks the music service, if present, for this scene's track.
 */
#include "game/core/audio/PlaySceneMusic.h"

#include "game/core/audio/MusicManager.h"

void PlaySceneMusic::Start()
{
    if (MusicManager::instance) MusicManager::instance->PlayMusic(musicToPlay, true, 1.0f);
}
