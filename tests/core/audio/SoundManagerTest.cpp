/*
 * Exercises the sound service, which makes a child object with its own audio source for each
 * effect it plays and removes it when the clip's time is up. Tests look at it from two sides: the
 * live children and their newest source, and the shared audio log, which the hub's constructor
 * clears. Effects are looked up in the database given by AddSounds, and the sound setting decides
 * whether anything is made at all. A custom pitch of 0 means a random one. Checks made straight
 * after a play call rely on the object existing before the next engine step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/audio/PlaySoundFx.h"
#include "tests/core/audio/AudioHub.h"
#include "tests/support/StoredSlot.h"

using engine::AudioAction;
using engine::AudioLog;

TEST(SoundManager, SoundOffMakesNoSoundObjectAndPlaysNothing)
{
    AudioHub h;
    h.AddSounds({{SoundFxTypes::ButtonClick, {Clip("click", 0.2f)}}});
    h.settings().EnableSound = false;

    h.sounds->PlayAudio(SoundFxTypes::ButtonClick, 1);
    h.sounds->PlayAudioInLoop(SoundFxTypes::ButtonClick, 3, 1);
    h.engine.Step(0.1);

    EXPECT_EQ(h.SoundObjects(), 0u);
    EXPECT_TRUE(AudioLog::Of(AudioAction::Play).empty());
}

TEST(SoundManager, SoundObjectLivesTheClipLengthOverThePitchInRealTime)
{
    struct Case {
        const char* what;
        float templatePitch, customPitch, clipSeconds;
        int loops;
        double lifetime;
    };
    // The expected lifetime is clip length times loops, divided by template pitch times custom
    // pitch: 1.2 / (1 * 0.5) = 2.4 s, 0.5 * 4 / 1 = 2.0 s and 1.2 / (2 * 1) = 0.6 s. At pitch 0
    // that division has no result, so MinimumLifetimePitch takes the place of the divisor.
    const Case cases[] = {
        {"1.2 s at pitch 0.5", 1.0f, 0.5f, 1.2f, 1, 2.4},
        {"four loops of 0.5 s", 1.0f, 1.0f, 0.5f, 4, 2.0},
        {"template pitch 2", 2.0f, 1.0f, 1.2f, 1, 0.6},
        // A silent source at pitch 0 never ends its clip; the object still goes.
        {"template pitch 0", 0.0f, 1.0f, 0.2f, 1, 0.2 / AudioSourceController::MinimumLifetimePitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioHub h(c.templatePitch);
        h.AddSounds({{SoundFxTypes::CoinWining, {Clip("coin", c.clipSeconds)}}});
        engine::TimeHold hold = engine::Time::Hold();  // game time stands still: no effect on sounds

        if (c.loops == 1)
            h.sounds->PlayAudio(SoundFxTypes::CoinWining, c.customPitch);
        else
            h.sounds->PlayAudioInLoop(SoundFxTypes::CoinWining, c.loops, c.customPitch);
        ASSERT_EQ(h.SoundObjects(), 1u);
        // The handle turns false once its object is destroyed, so it can be tested after the
        // object has gone, where a raw pointer would dangle.
        engine::Ref<engine::GameObject> object = h.sounds->gameObject()->children().back().get();
        EXPECT_EQ(object->transform()->position(), engine::Vector3(9999, 9999, 9999));
        EXPECT_EQ(h.LastSoundSource()->loop(), c.loops != 1);

        // The two runs bracket the lifetime by one frame on either side. For 2.4 s the object must
        // be there at 2.3 s and gone at 2.5 s.
        h.Run(c.lifetime - 0.1);
        EXPECT_TRUE(object) << "gone too early";
        h.Run(0.2);
        EXPECT_FALSE(object) << "still there after its lifetime";
    }
}

TEST(SoundManager, PitchIsRandomAroundTheTemplateForZeroAndAFactorOtherwise)
{
    // A fixed seed gives the same draws on each run, so the range and variety checks cannot fail
    // by chance. The inner block then ends the first hub before the second is made, because the
    // service is reached through one static instance.
    engine::PlatformRandom::SetSeed(12345);
    {
        AudioHub h;
        h.AddSounds({{SoundFxTypes::PopSound, {Clip("pop", 0.1f)}}});

        std::set<float> seen;
        // No engine step runs in this loop, so the objects pile up and the last child is the one
        // just made. The bounds prove the range, while more than 50 distinct values prove that the
        // pitch really varies.
        for (int i = 0; i < 200; ++i) {
            h.sounds->PlayAudio(SoundFxTypes::PopSound, 0);
            const float p = h.LastSoundSource()->pitch();
            ASSERT_GE(p, 0.75f);
            ASSERT_LE(p, 1.25f);
            seen.insert(p);
        }
        EXPECT_GT(seen.size(), 50u);

        for (float custom : {2.0f, 0.5f, 0.55f}) {
            h.sounds->PlayAudio(SoundFxTypes::PopSound, custom);
            EXPECT_FLOAT_EQ(h.LastSoundSource()->pitch(), custom);
        }
    }
    AudioHub low(0.8f);
    low.AddSounds({{SoundFxTypes::PopSound, {Clip("pop", 0.1f)}}});
    low.sounds->PlayAudio(SoundFxTypes::PopSound, 0.5f);
    // The custom pitch multiplies the template's: 0.8 * 0.5 = 0.4. The random range below is
    // scaled in the same way, from 0.75 to 1.25 down to 0.6 to 1.0.
    EXPECT_FLOAT_EQ(low.LastSoundSource()->pitch(), 0.4f);
    for (int i = 0; i < 50; ++i) {
        low.sounds->PlayAudio(SoundFxTypes::PopSound, 0);
        EXPECT_GE(low.LastSoundSource()->pitch(), 0.8f * 0.75f);
        EXPECT_LE(low.LastSoundSource()->pitch(), 0.8f * 1.25f);
    }
}

TEST(SoundManager, AudioLogShowsTheSoundObjectsCalls)
{
    AudioHub h;
    h.AddSounds({{SoundFxTypes::ButtonClick, {Clip("click", 0.3f)}}, {SoundFxTypes::CoinWining, {Clip("coin", 0.5f)}}});

    h.sounds->PlayAudio(SoundFxTypes::ButtonClick, 1);
    // The coin starts 0.1 s after the click. The click ends by itself at about 0.3 s, and the coin
    // is cut at about 0.1 + 2 * 0.5 = 1.1 s, which fixes the order of the last two entries. The
    // 1.5 s run covers both.
    h.Run(0.1);
    h.sounds->PlayAudioInLoop(SoundFxTypes::CoinWining, 2, 1);
    h.Run(1.5);

    const std::vector<std::string> expected = {"SetClip click", "Play click",  "SetClip coin", "SetLoop coin",
                                               "Play coin",     "Ended click", "Stop coin"};
    // Only these kinds of call are compared, so others in the log do not matter. The click has no
    // SetLoop entry, since a single play leaves the loop flag alone.
    std::vector<std::string> got = AudioLog::Sequence(
        {AudioAction::SetClip, AudioAction::SetLoop, AudioAction::Play, AudioAction::Ended, AudioAction::Stop});
    // The looping coin is cut when its two lengths are up: its object goes, which stops it.
    EXPECT_EQ(got, expected);
    for (const engine::AudioEvent& e : AudioLog::Of(AudioAction::Play)) {
        EXPECT_FLOAT_EQ(e.volume, 0.2f) << e.ToString();
        EXPECT_FLOAT_EQ(e.pitch, 1.0f) << e.ToString();
    }
    EXPECT_EQ(h.SoundObjects(), 0u);
}

TEST(SoundManager, FirstEntryInDatabaseOrderWinsAndMissingOrEmptyEntriesPlayNothing)
{
    AudioHub h;
    // Kick appears twice in this asset and once more in the next, so the test covers both orders:
    // entries within an asset, and assets within the database.
    h.AddSounds({{SoundFxTypes::Kick, {Clip("first", 0.2f)}}, {SoundFxTypes::Kick, {Clip("second", 0.2f)}}});
    h.AddSounds({{SoundFxTypes::Kick, {Clip("third", 0.2f)}}, {SoundFxTypes::NotEnough, {}}});

    h.sounds->PlayAudio(SoundFxTypes::Kick, 1);
    h.sounds->PlayAudio(SoundFxTypes::NotEnough, 1);  // entry without clips
    h.sounds->PlayAudio(SoundFxTypes::Actioneer_Sold, 1);  // no entry at all

    EXPECT_EQ(AudioLog::Sequence({AudioAction::Play}), std::vector<std::string>{"Play first"});
    // The two failed requests must not leave an empty object behind either.
    EXPECT_EQ(h.SoundObjects(), 1u);
}

TEST(SoundManager, DelayedPlayWaitsRealTimeAndChecksTheSettingWhenItPlays)
{
    AudioHub h;
    h.AddSounds({{SoundFxTypes::CashRegister, {Clip("till", 0.2f)}}});
    engine::TimeHold hold = engine::Time::Hold();

    h.sounds->PlayAudioDelayed(SoundFxTypes::CashRegister, 1.0f, 1);
    h.Run(0.9);
    EXPECT_EQ(h.SoundObjects(), 0u);
    h.Run(0.2);
    EXPECT_EQ(h.SoundObjects(), 1u);

    h.sounds->PlayAudioDelayed(SoundFxTypes::CashRegister, 0.25f, 1);
    // The setting was on when the play was requested, so silence here shows that it is read when
    // the delay ends. The count stays at the one play from before.
    h.settings().EnableSound = false;  // switched off before the delay ends
    h.Run(0.5);
    EXPECT_EQ(AudioLog::Of(AudioAction::Play).size(), 1u);

    h.settings().EnableSound = true;
    h.sounds->PlayAudioDelayed(SoundFxTypes::CashRegister, 0.0f, 1);  // no delay: at once
    // The second play is already logged with no engine step in between, so a delay of 0 does not
    // wait for a frame.
    EXPECT_EQ(AudioLog::Of(AudioAction::Play).size(), 2u);
}

TEST(SoundManager, ToggleValueSetsTheSettingPlaysTheClickSavesAndShowsThePicture)
{
    struct Case {
        bool before;
        float value;
        bool after;
        size_t clicks;
    };
    // The first two rows also fix the order inside the call: the setting changes before the click
    // is played. The other way round, switching on would be silent and switching off would click.
    const Case cases[] = {
        {false, 1.0f, true, 1},   // on: the click is heard
        {true, 0.0f, false, 0},   // off: nothing
        {true, 0.5f, true, 1},    // neither 0 nor 1: unchanged, still clicks
        {false, 0.5f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << " with " << c.value);
        AudioHub h;
        h.AddSounds({{SoundFxTypes::ButtonClick, {Clip("click", 0.1f)}}});
        h.settings().EnableSound = c.before;
        TestToggle* toggle = TestToggle::Make("SoundToggle");
        PlayerPrefs::WriteLog().clear();

        h.sounds->TurnSoundOnOff(c.value, toggle);

        EXPECT_EQ(h.settings().EnableSound, c.after);
        EXPECT_EQ(AudioLog::Of(AudioAction::Play).size(), c.clicks);
        EXPECT_TRUE(StoreHolds(h.settings())) << "the setting is saved";
        // The picture is refreshed exactly once, even when the value leaves the setting unchanged.
        EXPECT_EQ(toggle->pictures, 1);
        EXPECT_EQ(toggle->showsOn, c.after);
    }
}

TEST(SoundManager, ToggleButtonFlipsTheSoundSettingOnEveryPress)
{
    AudioHub h;
    h.AddSounds({{SoundFxTypes::ButtonClick, {Clip("click", 0.1f)}}});
    h.settings().EnableMusic = false;  // the music setting plays no part
    TestToggle* toggle = TestToggle::Make("SoundToggle");
    int builderCalls = 0;
    // A persistent listener stands for one wired up in the scene. Rebinding has to clear the
    // service's own earlier handler without removing this one.
    toggle->sliderButton->onClick.AddPersistentListener([&builderCalls] { ++builderCalls; });

    // The options panel binds the toggle each time it opens: no handler twice.
    h.sounds->InitializeToggleUI(toggle);
    // A second handler would flip the setting twice on one press and leave it where it was.
    h.sounds->InitializeToggleUI(toggle);
    EXPECT_FLOAT_EQ(toggle->slider->value(), 1.0f);
    EXPECT_TRUE(toggle->showsOn);
    EXPECT_TRUE(AudioLog::Of(AudioAction::Play).empty()) << "binding itself plays nothing";
    PlayerPrefs::WriteLog().clear();

    toggle->sliderButton->onClick.Invoke();
    EXPECT_FALSE(h.settings().EnableSound);
    EXPECT_FLOAT_EQ(toggle->slider->value(), 0.0f);
    EXPECT_FALSE(toggle->showsOn);
    EXPECT_TRUE(AudioLog::Of(AudioAction::Play).empty()) << "turning off is silent";
    EXPECT_EQ(AudioHub::SavesOf("globalSettings"), 1u);

    toggle->sliderButton->onClick.Invoke();
    EXPECT_TRUE(h.settings().EnableSound);
    EXPECT_TRUE(toggle->showsOn);
    EXPECT_EQ(AudioLog::Sequence({AudioAction::Play}), std::vector<std::string>{"Play click"});
    EXPECT_EQ(AudioHub::SavesOf("globalSettings"), 2u);
    EXPECT_FALSE(h.settings().EnableMusic);
    EXPECT_EQ(builderCalls, 2) << "the scene's own listener stays";
}

TEST(SoundManager, PlaySoundFxPlaysOnEnableWhenAskedAndAtThePlainPitch)
{
    AudioHub h;
    h.AddSounds({{SoundFxTypes::OpenGarage, {Clip("door", 0.2f)}}});

    engine::GameObject* quiet = engine::GameObject::Create("Quiet");
    // The object is switched off before the component is added, so that its fields can be set
    // before the enable callback runs. On an active object the callback would come too early to
    // see them.
    quiet->SetActive(false);
    auto* q = quiet->AddComponent<PlaySoundFx>();
    q->soundToPlay = SoundFxTypes::OpenGarage;
    quiet->SetActive(true);
    EXPECT_EQ(h.SoundObjects(), 0u);

    engine::GameObject* loud = engine::GameObject::Create("Loud");
    loud->SetActive(false);
    auto* l = loud->AddComponent<PlaySoundFx>();
    l->soundToPlay = SoundFxTypes::OpenGarage;
    l->playonEnable = true;
    loud->SetActive(true);
    ASSERT_EQ(h.SoundObjects(), 1u);
    EXPECT_FLOAT_EQ(h.LastSoundSource()->pitch(), 1.0f);

    // An explicit call plays even though playonEnable was left unset. The earlier object is still
    // alive because no step has run, hence two.
    q->PlaySound();
    EXPECT_EQ(h.SoundObjects(), 2u);
}

TEST(SoundManager, OnlyTheFirstServiceServes)
{
    AudioHub h;
    EXPECT_EQ(SoundManager::instance, h.sounds);
    auto* second = engine::GameObject::Create("Second")->AddComponent<SoundManager>();
    // The handle is taken before AwakeInitialize, since the second service removes itself when an
    // instance already exists. The object is gone after the next step, and the raw pointer must
    // not be used from then on.
    engine::Ref<SoundManager> ref = second;
    second->AwakeInitialize();
    h.engine.Step(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SoundManager::instance, h.sounds);
}
