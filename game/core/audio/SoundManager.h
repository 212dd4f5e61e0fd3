#pragma once
// The sound-effect service on the persistent hub: plays one clip of a named
// effect on a fresh sound object that destroys itself when done, at the
// default volume and a random or given pitch, and nothing while the player
// has switched sound off.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/audio/OnOffToggle.h"
#include "game/core/audio/SoundFxSO.h"

class SoundManager : public PernamentSceneAbstractComponent {
public:
    static SoundManager* instance;

    engine::Template AudioSourcePrefab;  // carries an AudioSourceController
    float AllSoundDefaultVolume = 0.2f;
    float low = 0.75f;   // random pitch bounds, as factors of the template's pitch
    float high = 1.25f;
    std::vector<std::shared_ptr<const SoundFxSO>> Soundsdatabase;  // searched in order

    void AwakeInitialize() override;
    void StartInitialize() override {}
    void OnDestroy() override;

    // CustomPitch 0 asks for a random pitch; any other value multiplies the template's.
    void PlayAudio(SoundFxTypes FXTypes, float CustomPitch);
    // PlayAudio on the running sound manager; nothing before there is one.
    static void Play(SoundFxTypes type, float pitch = 1.0f);
    // Loops one clip for HowManyTimes clip lengths.
    void PlayAudioInLoop(SoundFxTypes FXTypes, int HowManyTimes, float CustomPitch);
    // After Delay seconds of real time; whether sound is on is checked then.
    void PlayAudioDelayed(SoundFxTypes FXTypes, float Delay, float CustomPitch);

    // Binds the options panel's sound toggle; called each time the panel opens.
    template <OnOffToggle Toggle>
    void InitializeToggleUI(Toggle* toggle);
    // The toggle's value handler: exactly 1 turns sound on, exactly 0 off;
    // any value clicks, saves the settings and refreshes the picture.
    template <OnOffToggle Toggle>
    void TurnSoundOnOff(float value, Toggle* toggle);
    template <OnOffToggle Toggle>
    void UpdateToggleImage(Toggle* toggle) const;

    const SoundFx* findSound(SoundFxTypes FXTypes) const;
    // volume 1 stands for AllSoundDefaultVolume.
    void PlayRandomSoundFX(const SoundFx& entry, float CustomPitch, int HowManyTimes, float volume);
    engine::Routine PlayRandomSoundFXDelayedRoutine(SoundFxTypes FXTypes, float Delay, float CustomPitch);

private:
    // On when the settings are not loaded yet.
    bool SoundEnabled() const;
    // Steps of the value handler that need no toggle: setting, click, save.
    void ApplyToggleValue(float value);
    template <OnOffToggle Toggle>
    void SwitchSoundByButton(Toggle* toggle);
};

template <OnOffToggle Toggle>
void SoundManager::InitializeToggleUI(Toggle* toggle)
{
    BindOnOffToggle(toggle, this, SoundEnabled(), &SoundManager::TurnSoundOnOff<Toggle>,
                    &SoundManager::SwitchSoundByButton<Toggle>);
}

// The button only moves the slider; its value handler does the rest.
template <OnOffToggle Toggle>
void SoundManager::SwitchSoundByButton(Toggle* toggle)
{
    if (toggle && toggle->slider) toggle->slider->SetValue(SoundEnabled() ? 0.0f : 1.0f);
}

template <OnOffToggle Toggle>
void SoundManager::TurnSoundOnOff(float value, Toggle* toggle)
{
    ApplyToggleValue(value);
    UpdateToggleImage(toggle);
}

template <OnOffToggle Toggle>
void SoundManager::UpdateToggleImage(Toggle* toggle) const
{
    if (toggle) toggle->SetOnOffImage(SoundEnabled());
}
