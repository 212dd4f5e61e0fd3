/*
 * Checks when sounds start and end, what is logged about them and which samples the mixer
 * produces. The source tests use silent clips of a known length and step the engine in fixed
 * frames, so an ending can be predicted as a frame count; the mixer tests call the output directly
 * and compare sample values. Sources play through one shared mixer and write to one shared log, so
 * both are cleared before each source test. Voices advance in real time, which keeps sound running
 * while game time is held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/AudioSource.h"

using namespace engine;

namespace {

// Clip lengths are mostly multiples of this step, so a 0.5 s clip at pitch 1 ends after 5 frames.
constexpr double kDt = 0.1;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AudioLog::Clear();
        AudioMixer::Get().StopAll();
        SceneManager::Get().Register("Sounds", [](Scene&) {});
        // Objects are created in the active scene, so an empty one is loaded before any source is
        // made.
        SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Sounds"));
    }
    void TearDown() override { AudioMixer::Get().StopAll(); }

    AudioSource* MakeSource(const std::string& name)
    {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }

    Engine engine;
};

// Frames stepped after Play until the source reports it stopped.
int FramesUntilStopped(Engine& engine, AudioSource* s)
{
    // The limit of 1000 frames, or 100 s, turns a sound that never ends into a failed comparison
    // with -1 and not an endless loop.
    for (int i = 1; i <= 1000; ++i) {
        engine.Step(kDt);
        if (!s->isPlaying()) return i;
    }
    return -1;
}

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthDividedByPitch)
{
    struct Case {
        float length, pitch;
        int frames;  // of 0.1 s
    };
    // The time is length divided by pitch: 1.2 s at pitch 0.5 lasts 2.4 s, or 24 frames. A clip
    // shorter than a frame still needs one, since an ending is noticed only in a step.
    const Case cases[] = {{1.2f, 1.0f, 12}, {1.2f, 0.5f, 24}, {1.2f, 2.0f, 6}, {0.5f, 1.0f, 5}, {0.05f, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
        AudioSource* s = MakeSource("Sound");
        s->SetClip(AudioClip::Silent("clip", c.length));
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(FramesUntilStopped(engine, s), c.frames);
        // The position returns to the start once a clip has run out.
        EXPECT_EQ(s->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, StoppedGameTimeDoesNotHoldSound)
{
    AudioSource* s = MakeSource("Sound");
    s->SetClip(AudioClip::Silent("clip", 1.0f));
    // Has to stay alive to the end of the test, as game time is held only as long as this object
    // exists.
    TimeHold hold = Time::Hold();
    s->Play();
    EXPECT_EQ(FramesUntilStopped(engine, s), 10);
}

TEST_F(AudioSourceTest, LoopingClipWrapsUntilStopped)
{
    AudioSource* s = MakeSource("Music");
    s->SetClip(AudioClip::Silent("theme", 0.5f));
    s->SetLoop(true);
    s->Play();
    engine.StepFrames(7, kDt);
    EXPECT_TRUE(s->isPlaying());
    // 0.7 s into a 0.5 s loop is 0.2 s into the second pass.
    EXPECT_NEAR(s->time(), 0.2f, 1e-5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Neither wrapping round nor being stopped counts as an ending; Ended is kept for clips that
    // run out by themselves.
    EXPECT_TRUE(AudioLog::Of(AudioAction::Ended).empty());
}

TEST_F(AudioSourceTest, TheLogRecordsAScriptedSequenceWithFrames)
{
    auto click = AudioClip::Silent("click", 0.2f);
    auto coin = AudioClip::Silent("coin", 0.3f);
    AudioSource* ui = MakeSource("UiSound");
    AudioSource* music = MakeSource("Music");
    const int64_t f0 = Time::frameCount();

    ui->SetVolume(0.2f);
    ui->SetClip(click);
    ui->Play();
    engine.Step(kDt);
    // The one-shot plays beside the click and doesn't cut it off. It starts on frame f0 + 1 and
    // its 0.3 s take three frames, so it ends on f0 + 4.
    ui->PlayOneShot(coin, 0.5f);
    music->SetClip(AudioClip::Silent("theme", 10.0f));
    music->Play();
    engine.StepFrames(3, kDt);  // click ends at +2 frames, coin at +4
    // Four frames have passed since f0, so this stop carries the same frame number as the end of
    // the coin and is logged after it.
    music->Stop();
    engine.Step(kDt);

    // The dash stands for no clip, because the volume is set before the source has one.
    const std::vector<std::string> expected = {"SetVolume -", "SetClip click", "Play click", "PlayOneShot coin",
                                               "SetClip theme", "Play theme",  "Ended click", "Ended coin",
                                               "Stop theme"};
    EXPECT_EQ(AudioLog::Sequence(), expected);
    const auto& log = AudioLog::Entries();
    // Asserted because the checks below index into the log.
    ASSERT_EQ(log.size(), expected.size());
    EXPECT_EQ(log[2].frame, f0);
    EXPECT_EQ(log[2].object, "UiSound");
    EXPECT_FLOAT_EQ(log[2].volume, 0.2f);
    EXPECT_EQ(log[3].frame, f0 + 1);
    EXPECT_EQ(log[6].frame, f0 + 2);
    EXPECT_EQ(log[7].frame, f0 + 4);
    EXPECT_EQ(log[8].frame, f0 + 4);
    EXPECT_EQ(AudioLog::Sequence({AudioAction::Play}), (std::vector<std::string>{"Play click", "Play theme"}));
}

TEST_F(AudioSourceTest, ManySourcesPlayAtOnceAndDeactivationStopsOne)
{
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        sources.push_back(MakeSource(n));
        sources.back()->SetClip(AudioClip::Silent(n, 1.0f));
        sources.back()->Play();
    }
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 8u);
    // Half of each clip's 1 s, so a voice missing later was stopped and did not simply run out.
    engine.StepFrames(5, kDt);
    // Deactivating stops the voice immediately, before any step.
    sources[3]->gameObject()->SetActive(false);
    EXPECT_FALSE(sources[3]->isPlaying());
    // Destruction is carried out during the next step, after which this pointer must not be used;
    // the loop below leaves out index 4 for that reason.
    GameObject::Destroy(sources[4]->gameObject());
    engine.Step(kDt);
    for (int i : {0, 1, 2, 5, 6, 7}) EXPECT_TRUE(sources[i]->isPlaying()) << i;
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 6u);
    EXPECT_EQ(AudioLog::Of(AudioAction::Stop).size(), 2u);  // the deactivated one and the destroyed one
}

TEST_F(AudioSourceTest, PauseKeepsThePosition)
{
    AudioSource* s = MakeSource("Sound");
    s->SetClip(AudioClip::Silent("clip", 1.0f));
    s->Play();
    engine.StepFrames(3, kDt);
    s->Pause();
    // Half a second of pause must not count: 3 frames before it and 7 after it make up the clip's
    // full 10.
    engine.StepFrames(5, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-5);
    s->UnPause();
    EXPECT_EQ(FramesUntilStopped(engine, s), 7);
}

TEST(AudioMixerTest, ResamplesByPitchAndScalesByVolume)
{
    AudioMixer& m = AudioMixer::Get();
    m.Install();  // run alone, no source has installed it yet
    // The mixer is shared, and a voice left over from another test would be added to the output.
    m.StopAll();
    // Each sample is its index divided by 16, so an output value shows directly which clip
    // position was read.
    std::vector<float> ramp;
    for (int i = 0; i < 16; ++i) ramp.push_back(i / 16.0f);
    auto clip = AudioClip::FromSamples("ramp", ramp, 1, 8000);

    struct Case {
        float pitch, volume;
        std::vector<float> left;  // first four output frames at 8 kHz
    };
    // The clip has the output's rate, so the pitch alone sets the step. At pitch 0.5 the positions
    // are 0, 0.5, 1 and 1.5, read by linear interpolation; at half volume the second is 0.5 / 16 *
    // 0.5 = 0.5 / 32.
    const Case cases[] = {
        {1.0f, 1.0f, {0, 1 / 16.0f, 2 / 16.0f, 3 / 16.0f}},
        {2.0f, 1.0f, {0, 2 / 16.0f, 4 / 16.0f, 6 / 16.0f}},
        {0.5f, 0.5f, {0, 0.5f / 32.0f, 1 / 32.0f, 1.5f / 32.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        auto id = m.Start(clip, c.volume, c.pitch, false, 0.0);
        // Output is interleaved stereo, so four frames need eight floats.
        std::vector<float> out(8, 0.0f);
        AudioOutput::Mix(out.data(), 4, 8000);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], c.left[i]) << i;
            EXPECT_FLOAT_EQ(out[2 * i + 1], c.left[i]) << i;  // mono on both sides
        }
        // Otherwise this voice would still sound in the next case and be added to its samples.
        m.Stop(id);
    }
}

TEST(AudioMixerTest, SumsVoicesAndClampsTheOutput)
{
    AudioMixer& m = AudioMixer::Get();
    m.Install();  // run alone, no source has installed it yet
    m.StopAll();
    // Four values in two channels are two frames, each with 0.8 on the left and -0.8 on the right.
    auto loud = AudioClip::FromSamples("loud", {0.8f, -0.8f, 0.8f, -0.8f}, 2, 8000);
    auto quiet = AudioClip::FromSamples("quiet", {0.1f, 0.1f}, 1, 8000);
    m.Start(loud, 1.0f, 1.0f, false, 0.0);
    m.Start(loud, 1.0f, 1.0f, false, 0.0);
    m.Start(quiet, 1.0f, 1.0f, false, 0.0);
    std::vector<float> out(6, 0.0f);
    AudioOutput::Mix(out.data(), 3, 8000);
    // The left side adds up to 0.8 + 0.8 + 0.1 = 1.7 and the right to -0.8 - 0.8 + 0.1 = -1.5;
    // both are clamped to the range from -1 to 1.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);  // past the end of every clip
    m.StopAll();
}

} // namespace
