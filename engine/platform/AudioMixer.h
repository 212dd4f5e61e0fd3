#pragma once
// Sums the playing voices into the device's stereo stream: each voice
// resampled by its pitch (linear interpolation), scaled by its volume and the
// master volume. The window backend pulls from it through AudioOutput on its
// own thread, so every call here takes the mixer's lock. Audio sources own
// the voices; nothing else needs to call this except to mix by hand in tests.

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/platform/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    using VoiceId = uint64_t;

    static AudioMixer& Get();
    // Registers Mix with AudioOutput; done by the first audio source.
    void Install();

    VoiceId Start(AudioClipPtr clip, float volume, float pitch, bool loop, double startSeconds);
    void Stop(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);
    void Seek(VoiceId id, double seconds);
    void StopAll();

    void SetMasterVolume(float volume);
    float masterVolume() const;
    size_t VoiceCount() const;

    // Adds into the buffer (interleaved stereo), then clamps it to -1..1.
    void Mix(float* stereo, int frames, int sampleRate);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position;  // in frames of the clip
        float volume, pitch;
        bool loop, paused;
    };
    Voice* Find(VoiceId id);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1.0f;
    bool installed_ = false;
};

} // namespace engine
