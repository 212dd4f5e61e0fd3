#include "game/core/audio/PlaySoundFx.h"

#include "game/core/audio/SoundManager.h"

void PlaySoundFx::PlaySound()
{
    if (SoundManager::instance) SoundManager::instance->PlayAudio(soundToPlay, 1.0f);
}

void PlaySoundFx::OnEnable()
{
    if (playonEnable) PlaySound();
}
