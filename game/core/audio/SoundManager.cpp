/*
 * Turns an effect name into a sounding object. The play methods look up the effect's entry with
 * findSound and hand it to PlayRandomSoundFX, which checks the setting, picks a clip, instantiates
 * the template and lets its AudioSourceController play the clip and remove the object.
 */
#include "game/core/audio/SoundManager.h"

#include "engine/core/Transform.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/audio/AudioSettings.h"
#include "game/core/audio/AudioSourceController.h"
#include "game/core/records/GlobalSettings.h"

SoundManager* SoundManager::instance = nullptr;


void SoundManager::AwakeInitialize()
{
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        engine::GameObject::Destroy(gameObject());
    }
}

void SoundManager::OnDestroy()
{
    // A duplicate that destroys itself must not clear the pointer to the running manager.
    if (instance == this) instance = nullptr;
}

const SoundFx* SoundManager::findSound(SoundFxTypes FXTypes) const
{
    for (const auto& asset : Soundsdatabase) {
        if (!asset) continue;
        // The first match wins, so an entry in an earlier asset hides one for the same effect in a
        // later asset. The returned pointer refers into the asset's own list.
        for (const SoundFx& fx : asset->Sounds)
            if (fx.thisSound == FXTypes) return &fx;
    }
    return nullptr;
}

void SoundManager::PlayAudio(SoundFxTypes FXTypes, float CustomPitch)
{
    if (const SoundFx* fx = findSound(FXTypes)) PlayRandomSoundFX(*fx, CustomPitch, 1, 1.0f);
}

void SoundManager::PlayAudioInLoop(SoundFxTypes FXTypes, int HowManyTimes, float CustomPitch)
{
    if (const SoundFx* fx = findSound(FXTypes)) PlayRandomSoundFX(*fx, CustomPitch, HowManyTimes, 1.0f);
}

void SoundManager::PlayAudioDelayed(SoundFxTypes FXTypes, float Delay, float CustomPitch)
{
    StartRoutine(PlayRandomSoundFXDelayedRoutine(FXTypes, Delay, CustomPitch));
}

engine::Routine SoundManager::PlayRandomSoundFXDelayedRoutine(SoundFxTypes FXTypes, float Delay, float CustomPitch)
{
    // A zero or negative delay plays without waiting. The entry is looked up only after the wait.
    if (Delay > 0) co_await engine::RealSeconds(Delay);
    PlayAudio(FXTypes, CustomPitch);
}

void SoundManager::PlayRandomSoundFX(const SoundFx& entry, float CustomPitch, int HowManyTimes, float volume)
{
    if (!SoundEnabled()) return;
    engine::AudioClipPtr clip = entry.ReturnRandomFromList();
    if (!clip || !AudioSourcePrefab) return;

    engine::GameObject* go = engine::GameObject::Instantiate(AudioSourcePrefab, transform());
    auto* controller = go ? go->GetComponent<AudioSourceController>() : nullptr;
    engine::AudioSource* source = controller ? controller->myAudioSource.get() : nullptr;
    if (!source) {
        // An object without a usable controller would never remove itself, so it is destroyed
        // here.
        if (go) engine::GameObject::Destroy(go);
        return;
    }

    source->SetVolume(volume == 1.0f ? AllSoundDefaultVolume : volume);
    const float p = source->pitch();
    // With a template pitch of 1, CustomPitch 0 draws from 0.75 to 1.25, while CustomPitch 2 gives
    // exactly 2.
    if (CustomPitch != 0.0f)
        source->SetPitch(p * CustomPitch);
    else
        source->SetPitch(engine::PlatformRandom::Default().Range(p * low, p * high));

    if (HowManyTimes == 1)
        controller->Play(clip);
    else
        controller->PlayInLoop(clip, HowManyTimes);
}

bool SoundManager::SoundEnabled() const { return AudioSettings::SoundOn(); }

void SoundManager::ApplyToggleValue(float value)
{
    GlobalSettings* settings = AudioSettings::Live();
    // Written before the click, so the click already follows the new setting.
    if (settings && (value == 1.0f || value == 0.0f)) settings->EnableSound = (value == 1.0f);
    PlayAudio(SoundFxTypes::ButtonClick, 1.0f);
    AudioSettings::Save();
}

void SoundManager::Play(SoundFxTypes type, float pitch)
{
    if (instance) instance->PlayAudio(type, pitch);
}
