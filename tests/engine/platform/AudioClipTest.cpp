/*
 * Checks how WAVE files become float samples, using files assembled byte by byte in memory. The
 * helpers write little-endian fields and chunk tags, and Wav joins them into a complete file that
 * tests decode directly, damage first, or write to a data folder to load by name. Decoding yields
 * interleaved floats from -1 to 1, while a file that can't be read gives a logged error. The last
 * test covers clips that are opened first and decoded only at their first use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Resources.h"

using namespace engine;

namespace {

// Low byte first, as RIFF requires: 0x1234 is written as 34 12.
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies exactly four characters without a terminator, so the tag must have at least four; short
// names are padded with a space, as in "fmt ".
void PutTag(std::vector<uint8_t>& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A RIFF/WAVE file with an extra chunk before the samples, as many editors write.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // Placeholder for the total size, which is known only at the end and is written over these
    // four bytes then.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second: 22050 Hz in 8-bit stereo gives 22050 * 2 * 8 / 8 = 44100.
    Put32(b, rate * channels * bits / 8);
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, bits);
    PutTag(b, "LIST");
    // The stated size leaves out the padding byte, so four bytes follow a size of 3. A reader that
    // doesn't round up to an even size would look for the next tag one byte too early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    // The size field doesn't count the 8 bytes of the RIFF tag and of the field itself.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

TEST(AudioClipTest, DecodesEachSampleFormatWithItsLength)
{
    std::vector<uint8_t> pcm16;
    // Samples are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1, while 32767 stays
    // just under 1.
    for (int16_t v : {0, 16384, -32768, 32767}) Put16(pcm16, static_cast<uint16_t>(v));
    // 8-bit samples are unsigned with silence at 128: 255 gives (255 - 128) / 128 = 127/128, 0
    // gives -1 and 192 gives 0.5.
    std::vector<uint8_t> pcm8 = {128, 255, 0, 192};  // two stereo frames
    // Three bytes each, low byte first: 0x400000 / 0x800000 = 0.5, and 0xC00000 has its sign bit
    // set and stands for -0.5.
    std::vector<uint8_t> pcm24 = {0, 0, 0x40, 0, 0, 0xC0};  // 0.5, -0.5
    std::vector<uint8_t> f32;
    for (float f : {0.25f, -1.0f}) {
        uint32_t u;
        // Copies the bit pattern; a cast would convert the value to an integer.
        std::memcpy(&u, &f, 4);
        Put32(f32, u);
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        // A frame is one sample per channel, so the four bytes of the stereo case are two frames.
        int channels, frames;
        float length;
        std::vector<float> samples;
    };
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 8000, 16, pcm16), 1, 4, 4 / 8000.0f, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
        {"8-bit stereo", Wav(1, 2, 22050, 8, pcm8), 2, 2, 2 / 22050.0f, {0.0f, 127 / 128.0f, -1.0f, 0.5f}},
        {"24-bit mono", Wav(1, 1, 48000, 24, pcm24), 1, 2, 2 / 48000.0f, {0.5f, -0.5f}},
        {"float mono", Wav(3, 1, 44100, 32, f32), 1, 2, 2 / 44100.0f, {0.25f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::DecodeWav(c.file.data(), c.file.size(), "clip");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        // Asserted before the loop, which would otherwise index past the end of a clip that came
        // out too short.
        ASSERT_EQ(clip->data().size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip->data()[i], c.samples[i]) << i;
    }
}

TEST(AudioClipTest, MalformedFilesAreLoggedErrorsNotCrashes)
{
    std::vector<uint8_t> two = {0, 0, 0, 0};
    auto good = Wav(1, 1, 8000, 16, two);
    auto noData = good;
    // 12 bytes are the tag, the size and the four sample bytes. The total size in the header is
    // left unchanged.
    noData.erase(noData.end() - 12, noData.end());  // cut the data chunk away
    auto threeChannels = Wav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0});
    auto adpcm = Wav(2, 1, 8000, 4, two);
    auto twelveBit = Wav(1, 1, 8000, 12, two);
    auto zeroRate = Wav(1, 1, 0, 16, two);
    auto badSize = good;
    // Bytes 16 to 19 hold the size of the format chunk, after the 12-byte RIFF header and the
    // chunk's tag. Together they now read 0x7FFFFFFF.
    badSize[16] = 0xFF;  // the format chunk claims to run past the end
    badSize[17] = 0xFF;
    badSize[18] = 0xFF;
    badSize[19] = 0x7F;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"no data chunk", noData},
        {"three channels", threeChannels},
        {"compressed", adpcm},
        {"12-bit", twelveBit},
        {"zero rate", zeroRate},
        {"format chunk too long", badSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The empty case passes a size of 0, and its data pointer may be null.
        EXPECT_EQ(AudioClip::DecodeWav(c.bytes.data(), c.bytes.size(), "broken"), nullptr);
        EXPECT_TRUE(log.Contains("Audio clip 'broken' could not be read"));
    }
}

TEST(AudioClipTest, TruncatedSamplesKeepTheWholeFramesThatArePresent)
{
    std::vector<uint8_t> pcm(10, 0);
    // A 16-bit stereo frame takes 4 bytes, so the 10 bytes are two and a half frames even before
    // the cut.
    auto file = Wav(1, 2, 8000, 16, pcm);
    file.erase(file.end() - 3, file.end());  // the data chunk's size now overstates what follows
    auto clip = AudioClip::DecodeWav(file.data(), file.size(), "cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 1);  // 7 bytes left: one stereo 16-bit frame
}

TEST(AudioClipTest, LoadsFromTheDataFolderByName)
{
    auto dir = std::filesystem::path(STORAGE_BINARY_DIR) / "audio-clip-test";
    std::filesystem::create_directories(dir / "Sounds");
    std::vector<uint8_t> pcm(8000 * 2, 0);  // one second of 16-bit mono at 8 kHz
    auto file = Wav(1, 1, 8000, 16, pcm);
    // Binary mode keeps sample bytes that look like line ends unchanged, and the temporary stream
    // closes the file before it is loaded.
    std::ofstream(dir / "Sounds" / "Click.wav", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    Resources::SetDataDir(dir);
    auto clip = AudioClip::Load("Sounds/Click");
    ASSERT_NE(clip, nullptr);
    // The clip's name is the last part of the path, without folder or extension.
    EXPECT_EQ(clip->name(), "Click");
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Sounds/Missing"));
    Resources::SetDataDir({});
}

TEST(AudioClipTest, OpenedClipsAreDecodedWhenFirstUsedAndABadOneLogsOnceAndIsSilent)
{
    auto dir = std::filesystem::path(STORAGE_BINARY_DIR) / "audio-clip-open-test";
    std::filesystem::create_directories(dir / "Sounds");
    // Replaces a file of the same name, which the test uses to change a clip between opening and
    // first use.
    auto write = [&dir](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / "Sounds" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    write("Tune.wav", Wav(1, 1, 8000, 16, std::vector<uint8_t>(8000 * 2, 0)));
    write("Broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    Resources::SetDataDir(dir);
    LogCapture log;
    auto tune = AudioClip::Open("Sounds/Tune");
    // Opening succeeds because the file exists, although its six bytes are no valid header; only a
    // missing file gives null at this point.
    auto broken = AudioClip::Open("Sounds/Broken");
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->name(), "Broken");
    EXPECT_TRUE(log.Lines().empty()) << "nothing is read before the first use";
    // What is on disk at the first use is what plays: two seconds, not the one there at opening.
    write("Tune.wav", Wav(1, 1, 8000, 16, std::vector<uint8_t>(16000 * 2, 0)));
    EXPECT_FLOAT_EQ(tune->length(), 2.0f);
    AudioMixer mixer;
    // Starting a clip needs its samples, so this is the broken clip's first use. The id 0 means
    // that no voice was started.
    EXPECT_EQ(mixer.Start(broken, 1.0f, 1.0f, false, 0.0), 0u);
    EXPECT_EQ(broken->samples(), 0);
    EXPECT_EQ(broken->length(), 0.0f);
    // Start, samples and length have each used the clip by now, yet the error appears once: the
    // failed decode isn't repeated.
    EXPECT_EQ(log.Count("'Broken' could not be read"), 1u);
    EXPECT_EQ(AudioClip::Open("Sounds/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Sounds/Missing"));
    Resources::SetDataDir({});
}

} // namespace
