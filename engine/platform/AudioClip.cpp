/*
 * Turns WAV bytes into interleaved float samples, and also builds clips from given samples or
 * silence. Load decodes straight away, going through LoadWav to DecodeWav. Open only remembers the
 * file, and the first accessor that needs the sound runs DecodeFile once, which takes over the
 * contents of a temporary clip. Input that cannot be used is logged and gives a null clip.
 */
#include "engine/platform/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {
// Built byte by byte, low byte first, so it works at odd addresses and on a host of either byte
// order. The bytes 44 AC (hex) give AC44, which is 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p)
{
    // Each byte is widened to unsigned before the shift; a top byte of 128 or more would not fit a
    // signed int when moved up 24 bits.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

std::shared_ptr<AudioClip> Malformed(const std::string& name, const std::string& why)
{
    Log::Error(Log::Str("Audio clip '", name, "' could not be read: ", why));
    return nullptr;
}

// Expects a format and bit depth that DecodeWav has already accepted, and bits / 8 readable bytes
// at p. Anything not matched explicitly is read as 64-bit float or 32-bit integer.
float DecodeSample(const uint8_t* p, uint16_t format, int bits)
{
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            // Copied rather than cast, since a sample may start at an address not aligned for a
            // float.
            std::memcpy(&f, p, 4);
            return f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255 becomes
    // about 0.992.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that their sign bit becomes the word's
        // own; shifting back by 8 then extends the sign. FF FF FF becomes FFFFFF00, which is -256,
        // and then -1.
        int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                         (static_cast<uint32_t>(p[2]) << 24));
        return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const uint8_t* bytes, size_t size, const std::string& name)
{
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Malformed(name, "not a RIFF/WAVE file");
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    bool haveFormat = false;
    size_t pos = 12;
    // Continues only while a full 8-byte chunk header fits, which also keeps the subtraction for
    // available from wrapping below zero.
    while (pos + 8 <= size) {
        const uint8_t* chunk = bytes + pos;
        uint32_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return Malformed(name, "format chunk too short");
            format = U16(bytes + body);
            channels = U16(bytes + body + 2);
            rate = U32(bytes + body + 4);
            blockAlign = U16(bytes + body + 12);
            bits = U16(bytes + body + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40 || available < 40) return Malformed(name, "extensible format chunk too short");
                format = U16(bytes + body + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes + body;
            // Writers that stream sometimes leave the size unset or too large: take what is there.
            dataSize = chunkSize <= available ? chunkSize : available;
            // Data found before the format is remembered, and the walk goes on to look for the
            // format chunk.
            if (haveFormat) break;
        }
        // A chunk that claims more than is left has no successor to find, so the walk ends with
        // whatever was gathered.
        if (chunkSize > available) break;
        // With a body at 20 and a size of 5, the next chunk starts at 26.
        pos = body + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Malformed(name, "no format chunk");
    if (!data) return Malformed(name, "no data chunk");
    if (format != kFormatPcm && format != kFormatFloat)
        return Malformed(name, Log::Str("unsupported encoding ", format, " (PCM and float only)"));
    if (channels < 1 || channels > 2) return Malformed(name, Log::Str(channels, " channels (mono and stereo only)"));
    if (rate < 1000 || rate > 384000) return Malformed(name, Log::Str("sample rate ", rate));
    // Together with the channel check this keeps frameBytes at 1 or more, so the division below
    // cannot be by zero.
    bool bitsOk = format == kFormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
    if (!bitsOk) return Malformed(name, Log::Str(bits, "-bit samples are not supported"));
    size_t bytesPerSample = bits / 8u;
    size_t frameBytes = bytesPerSample * channels;
    // A zero block size is taken as not filled in. Otherwise samples must be tightly packed:
    // 16-bit stereo needs 4, and 24-bit mono stored in 4-byte slots is refused.
    if (blockAlign != 0 && blockAlign != frameBytes) return Malformed(name, "block size does not match the format");
    // Rounds down, so a cut-off last frame is ignored: 10 bytes of 16-bit stereo make 2 frames and
    // the last 2 bytes are unused.
    size_t frames = dataSize / frameBytes;

    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    clip->channels_ = channels;
    clip->frequency_ = static_cast<int>(rate);
    clip->frames_ = static_cast<int>(frames);
    clip->data_.resize(frames * channels);
    for (size_t i = 0; i < frames * channels; ++i) {
        float v = DecodeSample(data + i * bytesPerSample, format, bits);
        // Only NaN differs from itself, and it becomes silence. Float files may exceed full scale,
        // so the rest is clamped to -1..1.
        clip->data_[i] = v != v ? 0.0f : (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v));
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string name = file.stem().string();
    if (!in) return Malformed(name, "file not found (" + file.string() + ")");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeWav(bytes.data(), bytes.size(), name);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath)
{
    auto file = Resources::Locate(resourcePath, ".wav");
    if (!file) {
        Log::Error(Log::Str("Audio clip '", resourcePath, "' not found"));
        return nullptr;
    }
    return LoadWav(*file);
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::string& resourcePath)
{
    auto file = Resources::Locate(resourcePath, ".wav");
    if (!file) {
        Log::Error(Log::Str("Audio clip '", resourcePath, "' not found"));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = file->stem().string();
    // A non-empty file_ is what makes the accessors trigger decoding; clips built in other ways
    // leave it empty and skip that step.
    clip->file_ = *file;
    return clip;
}

void AudioClip::DecodeFile() const
{
    // A bad file has been logged by the read; the clip stays empty and plays nothing.
    std::shared_ptr<AudioClip> decoded = LoadWav(file_);
    // The clip keeps its defaults of one channel, 44100 Hz and no frames, so length() is 0. The
    // once flag is already spent by then, so the file is not tried again.
    if (!decoded) return;
    channels_ = decoded->channels_;
    frequency_ = decoded->frequency_;
    frames_ = decoded->frames_;
    data_ = std::move(decoded->data_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency)
{
    if (channels < 1 || channels > 2 || frequency <= 0) return Malformed(name, "bad channel count or rate");
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Rounds down to whole frames and trims the rest: 5 stereo samples become 2 frames and 4
    // samples. Values are kept as given, without the clamp that decoding applies.
    clip->frames_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    interleaved.resize(static_cast<size_t>(clip->frames_) * channels);
    clip->data_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int frequency, int channels)
{
    // Adding 0.5 rounds to the nearest frame: 0.0001 s at 44100 is 4.41 and gives 4. Zero,
    // negative or NaN lengths give an empty clip.
    size_t frames = seconds > 0 ? static_cast<size_t>(static_cast<double>(seconds) * frequency + 0.5) : 0;
    return FromSamples(std::move(name), std::vector<float>(frames * channels, 0.0f), channels, frequency);
}

} // namespace engine
