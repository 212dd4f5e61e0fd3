/*
 * Keeps a list of playing voices behind one mutex and adds them into an interleaved stereo buffer
 * whenever the audio output asks for frames. Control calls name a voice by the id Start returned
 * and change its entry under the lock; Mix then reads those entries and moves each position
 * forward. Id 0 stands for no voice, since numbering begins at 1. A voice that has run out is
 * silent but stays listed until Stop or StopAll removes it.
 */
#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AudioOutput.h"

namespace engine {

AudioMixer& AudioMixer::Get()
{
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::Install()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (installed_) return;
        installed_ = true;
    }
    // Runs after the lock is released, so AudioOutput is not called while the mixer's mutex is
    // held.
    AudioOutput::SetMixer([](float* stereo, int frames, int rate) { AudioMixer::Get().Mix(stereo, frames, rate); });
}

// The caller must already hold mutex_. The pointer is good only until voices_ next grows or
// shrinks.
AudioMixer::Voice* AudioMixer::Find(VoiceId id)
{
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::Start(AudioClipPtr clip, float volume, float pitch, bool loop, double startSeconds)
{
    if (!clip || clip->samples() == 0) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    VoiceId id = next_++;
    // Seconds become clip frames, so 0.5 s at 44100 Hz starts at frame 22050; a negative start
    // counts as 0.
    double pos = std::max(0.0, startSeconds) * clip->frequency();
    voices_.push_back({id, std::move(clip), pos, volume, pitch, loop, false});
    return id;
}

void AudioMixer::Stop(VoiceId id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An unknown or already removed id matches nothing and leaves the list as it was.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void AudioMixer::SetVolume(VoiceId id, float volume)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->volume = volume;
}

void AudioMixer::SetPitch(VoiceId id, float pitch)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->pitch = pitch;
}

void AudioMixer::SetLoop(VoiceId id, bool loop)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::SetPaused(VoiceId id, bool paused)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::Seek(VoiceId id, double seconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->position = std::max(0.0, seconds) * v->clip->frequency();
}

void AudioMixer::StopAll()
{
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

void AudioMixer::SetMasterVolume(float volume)
{
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return master_;
}

size_t AudioMixer::VoiceCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

void AudioMixer::Mix(float* stereo, int frames, int sampleRate)
{
    if (!stereo || frames <= 0 || sampleRate <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        // Pitch 0 holds a voice at its position just as a pause does.
        if (v.paused || v.pitch <= 0.0f) continue;
        const AudioClip& clip = *v.clip;
        const int length = clip.samples();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device moves 0.5,
        // so every second output frame falls halfway between two samples.
        const double step = static_cast<double>(v.pitch) * clip.frequency() / sampleRate;
        const float gain = v.volume * master_;
        const bool stereoClip = clip.channels() == 2;
        for (int i = 0; i < frames && v.position < length; ++i) {
            int i0 = static_cast<int>(v.position);
            float frac = static_cast<float>(v.position - i0);
            int i1 = i0 + 1;
            // A looping voice blends its last sample into its first, which avoids a jump at the
            // seam.
            if (i1 >= length) i1 = v.loop ? 0 : length;  // past the end reads as silence
            float l = clip.Sample(i0, 0) + (clip.Sample(i1, 0) - clip.Sample(i0, 0)) * frac;
            float r = l;
            if (stereoClip) r = clip.Sample(i0, 1) + (clip.Sample(i1, 1) - clip.Sample(i0, 1)) * frac;
            stereo[2 * i] += l * gain;
            stereo[2 * i + 1] += r * gain;
            v.position += step;
            // fmod keeps the overshoot, and also copes with a step longer than the whole clip.
            if (v.loop && v.position >= length) v.position = std::fmod(v.position, static_cast<double>(length));
        }
    }
    // A finished voice stays until its source notices the end by frame time; it only stops sounding here.
    for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

} // namespace engine
