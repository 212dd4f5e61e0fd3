/*
 * Forwards the chosen effect to the sound service when called or enabled.
 */
#include "game/core/audio/PlaySoundFx.h"

#include "game/core/audio/SoundManager.h"

void PlaySoundFx::PlaySound()
{
    SoundManager::Play(soundToPlay, 1.0f);
}

void PlaySoundFx::OnEnable()
{
    if (playonEnable) PlaySound();
}
