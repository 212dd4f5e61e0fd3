#pragma once
// The component of one sound object: plays a clip on its audio source and
// destroys its object when the clip (or the asked number of loops) is over,
// counted in real time so effects end on time while game time is stopped.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"

class AudioSourceController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> myAudioSource;

    // Below this the lifetime is counted as if at this pitch: a source at
    // pitch 0 never reaches its clip's end, and its object must still go away.
    static constexpr float MinimumLifetimePitch = 0.1f;

    void Play(engine::AudioClipPtr clip);
    void PlayInLoop(engine::AudioClipPtr clip, int howmanyTimes);

    // The sound-object template: an audio source with the given base pitch and
    // volume and this controller bound to it.
    static engine::Template MakeTemplate(float pitch, float volume);

private:
    engine::Routine PlayRoutine(engine::AudioClipPtr clip, int howmanyTimes, bool loop);
};
