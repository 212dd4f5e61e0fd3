#pragma once
// A sound held in memory as interleaved float samples (-1..1), one or two
// channels. Loaded from WAV files: PCM 8-bit (unsigned), 16-, 24- and 32-bit,
// and 32-/64-bit float. A malformed file is an error line and no clip, never
// a crash. A clip opened from a file is read and decoded when its sound is
// first asked for, so start-up does not wait for every sound of the game; if
// the file then turns out bad, that is logged once and the clip is silence.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // data/<path>.wav (the extension may be given too).
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    // data/<path>.wav found now, decoded on first use; none when the file is missing.
    static std::shared_ptr<AudioClip> Open(const std::string& resourcePath);
    static std::shared_ptr<AudioClip> DecodeWav(const uint8_t* bytes, size_t size, const std::string& name);
    // Interleaved samples; frames = samples / channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency);
    // Silence of a given length (tests and placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int frequency = 44100, int channels = 1);

    const std::string& name() const { return name_; }
    int channels() const { return Decoded().channels_; }
    int frequency() const { return Decoded().frequency_; }
    // Sample frames (one per channel group).
    int samples() const { return Decoded().frames_; }
    float length() const
    {
        const AudioClip& c = Decoded();
        return c.frequency_ > 0 ? static_cast<float>(c.frames_) / static_cast<float>(c.frequency_) : 0.0f;
    }
    const std::vector<float>& data() const { return Decoded().data_; }
    // Channel c of frame i; out-of-range frames are silence. Reads what an
    // accessor above has decoded (the mixer asks for samples() first).
    float Sample(int frame, int channel) const
    {
        if (frame < 0 || frame >= frames_) return 0.0f;
        return data_[static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : 0)];
    }

private:
    const AudioClip& Decoded() const
    {
        if (!file_.empty()) std::call_once(decodeOnce_, [this] { DecodeFile(); });
        return *this;
    }
    void DecodeFile() const;

    std::filesystem::path file_;  // set while decoding waits for first use
    mutable std::once_flag decodeOnce_;
    std::string name_;
    mutable int channels_ = 1;
    mutable int frequency_ = 44100;
    mutable int frames_ = 0;
    mutable std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
