/*
 * Holds one process-wide mixer, through which the caller of Mix pulls its samples.
 */
#include "engine/core/AudioOutput.h"

#include <algorithm>

namespace engine {

namespace {
AudioOutput::Mixer& Current()
{
    static AudioOutput::Mixer mixer;
    return mixer;
}
} // namespace

void AudioOutput::SetMixer(Mixer mixer) { Current() = std::move(mixer); }

void AudioOutput::Mix(float* stereo, int frames, int sampleRate)
{
    // Two floats per frame: 256 frames clear 512 floats.
    std::fill(stereo, stereo + frames * 2, 0.0f);
    if (Current()) Current()(stereo, frames, sampleRate);
}

} // namespace engine
