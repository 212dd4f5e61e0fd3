#pragma once
// The music service on the persistent hub: plays a named track by
// cross-fading between two audio sources that take turns, and honours the
// player's music setting.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/AudioSource.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/audio/MusicsSO.h"
#include "game/core/audio/OnOffToggle.h"

class MusicManager : public PernamentSceneAbstractComponent {
public:
    static MusicManager* instance;

    std::shared_ptr<const MusicsSO> MusicsDatabase;
    engine::Ref<engine::AudioSource> MusicSourceA;  // set to loop by design data
    engine::Ref<engine::AudioSource> MusicSourceB;
    float MaxMusicVolume = 0.1f;
    float FadeInOutTime = 0.5f;  // seconds of real time

    void AwakeInitialize() override;
    void StartInitialize() override {}
    void OnDestroy() override;

    // FreshStart cuts both sources and fades in after 1 s of game time;
    // maxVolumeMult scales the full volume.
    void PlayMusic(MusicTypes MusicType, bool FreshStart, float maxVolumeMult);
    // Both volumes 0; with force the sources are stopped too.
    void StopMusic(bool force);
    // Back to the last track at the volume it was started with.
    void ResumeMusic();

    // Binds the options panel's music toggle; called each time the panel opens.
    template <OnOffToggle Toggle>
    void InitializeToggleUI(Toggle* toggle);
    // The toggle's value handler: exactly 1 turns music on, exactly 0 off;
    // any value clicks, saves the settings and refreshes the picture.
    template <OnOffToggle Toggle>
    void TurnMusicOnOff(float value, Toggle* toggle);
    // The button over the slider: moves the slider to the other end.
    template <OnOffToggle Toggle>
    void SwitchMusicByButton(Toggle* toggle);
    template <OnOffToggle Toggle>
    void UpdateToggleImage(Toggle* toggle) const;

    void PlayRandomMusic(const Music& entry, bool FreshStart, float maxVolumeMult);
    bool AlreadyPlaying(const engine::AudioClipPtr& clip) const;
    engine::Routine fadeInMusic(engine::Ref<engine::AudioSource> source, bool fadeIn, float inTime, float ToValue,
                                float Waitime);

private:
    // On when the settings are not loaded yet.
    bool MusicEnabled() const;
    // Steps of the value handler that need no toggle: setting, volumes, click, save.
    void ApplyToggleValue(float value);

    // The source the last track went to and its full volume, so that turning
    // music back on brings that track back as it was asked for.
    engine::Ref<engine::AudioSource> lastSource_;
    float lastVolume_ = 0.0f;
};

template <OnOffToggle Toggle>
void MusicManager::InitializeToggleUI(Toggle* toggle)
{
    BindOnOffToggle(toggle, this, MusicEnabled(), &MusicManager::TurnMusicOnOff<Toggle>,
                    &MusicManager::SwitchMusicByButton<Toggle>);
}

template <OnOffToggle Toggle>
void MusicManager::TurnMusicOnOff(float value, Toggle* toggle)
{
    ApplyToggleValue(value);
    UpdateToggleImage(toggle);
}

template <OnOffToggle Toggle>
void MusicManager::SwitchMusicByButton(Toggle* toggle)
{
    if (toggle && toggle->slider) toggle->slider->SetValue(MusicEnabled() ? 0.0f : 1.0f);
}

template <OnOffToggle Toggle>
void MusicManager::UpdateToggleImage(Toggle* toggle) const
{
    if (toggle) toggle->SetOnOffImage(MusicEnabled());
}
