/*
 * Plays one music track at a time over two sources, A and B. PlayMusic finds the track's entry,
 * PlayRandomMusic picks a clip and the idle source, and two fadeInMusic routines then raise one
 * source while lowering the other. The source and volume of the last track are kept so that
 * ResumeMusic can bring it back after the music setting was switched off.
 */
#include "game/core/audio/MusicManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/audio/AudioSettings.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/records/GlobalSettings.h"

MusicManager* MusicManager::instance = nullptr;


void MusicManager::AwakeInitialize()
{
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        engine::GameObject::Destroy(gameObject());
    }
}

void MusicManager::OnDestroy()
{
    // A duplicate destroyed by AwakeInitialize also comes through here; the test keeps it from
    // clearing the pointer to the running manager.
    if (instance == this) instance = nullptr;
}

void MusicManager::PlayMusic(MusicTypes MusicType, bool FreshStart, float maxVolumeMult)
{
    if (!MusicsDatabase) return;
    for (const Music& m : MusicsDatabase->Musics) {
        if (m.thisMusic == MusicType) {
            PlayRandomMusic(m, FreshStart, maxVolumeMult);
            return;
        }
    }
}

void MusicManager::PlayRandomMusic(const Music& entry, bool FreshStart, float maxVolumeMult)
{
    engine::AudioSource* a = MusicSourceA.get();
    engine::AudioSource* b = MusicSourceB.get();
    if (!a || !b) return;

    float Waitime = 0.0f;
    // The cut comes before the AlreadyPlaying test, so a fresh start restarts a track even when
    // the same clip was playing.
    if (FreshStart) {
        a->Stop();
        b->Stop();
        Waitime = 1.0f;
    }
    engine::AudioClipPtr clip = entry.ReturnRandomFromList();
    if (!clip) return;
    // Clips are compared, not tracks: another alternative clip of the running track still causes a
    // cross-fade.
    if (AlreadyPlaying(clip)) return;

    const bool aWasPlaying = a->isPlaying();
    engine::AudioSource* incoming = aWasPlaying ? b : a;
    incoming->SetClip(clip);

    const float ToValue = MaxMusicVolume * maxVolumeMult;
    // Remembered before the fades begin, so a resume during the wait already refers to the new
    // track.
    lastSource_ = incoming;
    lastVolume_ = ToValue;
    StartRoutine(fadeInMusic(MusicSourceA, !aWasPlaying, FadeInOutTime, ToValue, Waitime));
    StartRoutine(fadeInMusic(MusicSourceB, aWasPlaying, FadeInOutTime, ToValue, Waitime));
}

bool MusicManager::AlreadyPlaying(const engine::AudioClipPtr& clip) const
{
    if (MusicSourceA && MusicSourceA->isPlaying()) return MusicSourceA->clip() == clip;
    if (MusicSourceB && MusicSourceB->isPlaying()) return MusicSourceB->clip() == clip;
    return false;
}

engine::Routine MusicManager::fadeInMusic(engine::Ref<engine::AudioSource> source, bool fadeIn, float inTime,
                                          float ToValue, float Waitime)
{
    co_await engine::Seconds(Waitime);
    float elapsed = 0.0f;
    if (fadeIn && source) {
        // Volume goes to 0 before Play, so the clip starts silently from its beginning.
        source->Stop();
        source->SetVolume(0.0f);
        source->Play();
    }
    const float from = fadeIn ? 0.0f : ToValue;
    const float to = fadeIn ? ToValue : 0.0f;
    // With inTime 0.5 and ToValue 0.1, a fade-in at 0.25 s has t = 0.5 and volume 0.05. An inTime
    // of 0 still gets one pass, with t = 1.
    while (elapsed <= inTime) {
        elapsed += engine::Time::unscaledDeltaTime();
        // The setting is read again on each frame, so switching music off during a fade takes
        // effect at once.
        if (!AudioSettings::MusicOn()) {
            StopMusic(true);
        } else if (source) {
            const float t = inTime > 0.0f ? std::min(elapsed / inTime, 1.0f) : 1.0f;
            source->SetVolume(from + (to - from) * t);
        }
        co_await engine::NextFrame();
    }
    if (!AudioSettings::MusicOn()) {
        StopMusic(true);
    } else if (source) {
        if (fadeIn) {
            source->SetVolume(ToValue);
        } else {
            source->SetVolume(0.0f);
            source->Stop();
        }
    }
}

void MusicManager::StopMusic(bool force)
{
    for (engine::AudioSource* s : {MusicSourceA.get(), MusicSourceB.get()}) {
        if (!s) continue;
        // Without force the sources run on muted, which lets ResumeMusic continue the track where
        // it has got to.
        s->SetVolume(0.0f);
        if (force) s->Stop();
    }
}

void MusicManager::ResumeMusic()
{
    engine::AudioSource* current = lastSource_.get();
    // No track has been started yet, so there is no remembered volume to use.
    if (!current) {
        for (engine::AudioSource* s : {MusicSourceA.get(), MusicSourceB.get()})
            if (s) s->SetVolume(MaxMusicVolume);
        return;
    }
    for (engine::AudioSource* s : {MusicSourceA.get(), MusicSourceB.get()})
        if (s && s != current) s->SetVolume(0.0f);
    current->SetVolume(lastVolume_);
    // Music that was off while the track came in left its source stopped.
    if (!current->isPlaying() && current->clip()) current->Play();
}

bool MusicManager::MusicEnabled() const { return AudioSettings::MusicOn(); }

void MusicManager::ApplyToggleValue(float value)
{
    GlobalSettings* settings = AudioSettings::Live();
    if (value == 1.0f) {
        if (settings) settings->EnableMusic = true;
        ResumeMusic();
    } else if (value == 0.0f) {
        if (settings) settings->EnableMusic = false;
        StopMusic(false);
    }
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    AudioSettings::Save();
}
