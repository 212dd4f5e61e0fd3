#pragma once
// A sound held in memory as interleaved float samples (-1..1), one or two
// channels. Loaded from WAV files: PCM 8-bit (unsigned), 16-, 24- and 32-bit,
// and 32-/64-bit float. A malformed file is an error line and no clip, never
// a crash.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // data/<path>.wav (the extension may be given too).
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> DecodeWav(const uint8_t* bytes, size_t size, const std::string& name);
    // Interleaved samples; frames = samples / channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency);
    // Silence of a given length (tests and placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int frequency = 44100, int channels = 1);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one per channel group).
    int samples() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    const std::vector<float>& data() const { return data_; }
    // Channel c of frame i; out-of-range frames are silence.
    float Sample(int frame, int channel) const
    {
        if (frame < 0 || frame >= frames_) return 0.0f;
        return data_[static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : 0)];
    }

private:
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
