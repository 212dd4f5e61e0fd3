#pragma once
// The bridge between the audio mixer and the device: the window backend pulls
// interleaved stereo float samples from whatever mixer is registered.

#include <functional>

namespace engine {

class AudioOutput {
public:
    using Mixer = std::function<void(float* stereo, int frames, int sampleRate)>;
    static void SetMixer(Mixer mixer);
    // Fills the buffer with silence when no mixer is registered.
    static void Mix(float* stereo, int frames, int sampleRate);
};

} // namespace engine
