/*
 * Runs one sound object from the start of its clip to its own destruction. Both play methods start
 * the same routine, which sets up the source, waits out a computed lifetime and destroys the
 * object; MakeTemplate builds the object they run on.
 */
#include "game/core/audio/AudioSourceController.h"

#include <algorithm>

#include "engine/core/Transform.h"

void AudioSourceController::Play(engine::AudioClipPtr clip) { StartRoutine(PlayRoutine(std::move(clip), 1, false)); }

void AudioSourceController::PlayInLoop(engine::AudioClipPtr clip, int howmanyTimes)
{
    StartRoutine(PlayRoutine(std::move(clip), howmanyTimes, true));
}

engine::Routine AudioSourceController::PlayRoutine(engine::AudioClipPtr clip, int howmanyTimes, bool loop)
{
    engine::AudioSource* source = myAudioSource.get();
    float lifetime = 0.0f;
    // Without a source or clip the lifetime stays 0, and the object is still destroyed below.
    if (source && clip) {
        source->SetClip(clip);
        if (loop) source->SetLoop(true);
        source->Play();
        // A 2 s clip asked for 3 times at pitch 0.5 lives 2 * 3 / 0.5 = 12 s.
        const float pitch = std::max(source->pitch(), MinimumLifetimePitch);
        lifetime = clip->length() * static_cast<float>(howmanyTimes) / pitch;
    }
    transform()->SetPosition(engine::Vector3(9999.0f, 9999.0f, 9999.0f));
    co_await engine::RealSeconds(lifetime);
    engine::GameObject::Destroy(gameObject());
}

engine::Template AudioSourceController::MakeTemplate(float pitch, float volume)
{
    return engine::Template("SoundObject", [pitch, volume](engine::GameObject& root) {
        auto* source = root.AddComponent<engine::AudioSource>();
        source->SetPitch(pitch);
        source->SetVolume(volume);
        auto* controller = root.AddComponent<AudioSourceController>();
        controller->myAudioSource = source;
    });
}
