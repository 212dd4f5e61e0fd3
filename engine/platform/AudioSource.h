#pragma once
// Plays clips on an object: one main clip (Play, Stop, Pause, loop, time) and
// any number of one-shots on top. Playback advances with real time at the
// start of every frame, so isPlaying and time behave the same in headless
// runs as with a sound device: a 1.2 s clip at pitch 1 stops after 1.2 s of
// frames, at pitch 0.5 after 2.4 s. Game time and its holds do not affect
// sound. Disabling the source or its object stops it. Every call is recorded
// in the AudioLog.

#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/AudioMixer.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);  // stops what the main clip was playing
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0..3
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Position of the main clip in seconds of the clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    // Starts the clip when the object becomes active (a template's setting).
    bool playOnEnable = false;

    // The main clip is playing or any one-shot is still sounding.
    bool isPlaying() const;
    // Starts the main clip; from the beginning when it was playing or paused.
    void Play();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();

    void OnEnable() override;
    void OnDisable() override;

    // Engine use: advance every enabled source to the current real time.
    static void AdvanceAll();
    static size_t ActiveSourceCount();

private:
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale;
        double time;
        AudioMixer::VoiceId voice;
    };
    void Record(AudioAction action, const AudioClipPtr& which) const;
    void Advance(double realSeconds);
    void StopVoices();
    double Length(const AudioClipPtr& c) const;

    AudioClipPtr clip_;
    float volume_ = 1.0f, pitch_ = 1.0f;
    bool loop_ = false;
    double time_ = 0;
    bool playing_ = false, paused_ = false;
    AudioMixer::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    double lastAdvance_ = 0;
    bool registered_ = false;
};

} // namespace engine
