/*
 * Drives the music service through its two audio sources, which take turns: a new track fades in
 * on the idle one while the old one fades out. PlayMusic takes the track, a flag for a fresh start
 * and a volume multiplier. The tests advance the engine in steps of 0.1 s and then read the
 * sources, the saved settings or the shared audio log. Full volume in these tests is 0.1 times the
 * multiplier, and a fade takes 0.5 s, so the run lengths are chosen to land before, inside or
 * after a fade.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/audio/PlaySceneMusic.h"
#include "tests/core/audio/AudioHub.h"

using engine::AudioAction;
using engine::AudioLog;

namespace {
// An audio hub with three tracks of 8 s, longer than the stretches the tests run, so a source that
// stops was stopped by the service and not by its clip ending. The click effect is there because
// switching the music on plays it.
struct MusicHub : AudioHub {
    engine::AudioClipPtr menu = Clip("menu", 8.0f), city = Clip("city", 8.0f), bidding = Clip("bidding", 8.0f);
    MusicHub()
    {
        SetTracks({{MusicTypes::MainMenu, {menu}}, {MusicTypes::CityMusic, {city}}, {MusicTypes::GarageBidding, {bidding}}});
        AddSounds({{SoundFxTypes::ButtonClick, {Clip("click", 0.1f)}}});
    }
    engine::AudioSource& A() { return *music->MusicSourceA; }
    engine::AudioSource& B() { return *music->MusicSourceB; }
};
} // namespace

TEST(MusicManager, FreshStartWaitsOneSecondOfGameTimeThenFadesInToTheScaledVolume)
{
    MusicHub h;
    h.music->PlayMusic(MusicTypes::MainMenu, false, 1);
    h.Run(1.0);
    ASSERT_TRUE(h.A().isPlaying());

    // The flag set to true cuts what is playing instead of cross-fading, and the multiplier 0.5
    // makes the target volume 0.1 * 0.5 = 0.05.
    h.music->PlayMusic(MusicTypes::GarageBidding, true, 0.5f);
    EXPECT_FALSE(h.A().isPlaying()) << "both sources are cut at once";
    EXPECT_FALSE(h.B().isPlaying());

    {
        engine::TimeHold hold = engine::Time::Hold();  // the wait before the fade is game time
        h.Run(2.0);
        EXPECT_FALSE(h.A().isPlaying());
    }
    // The two held seconds did not count, so the wait stands at 0.9 s here. The next 0.3 s bring
    // it to 1.2 s, partway into the fade, which is why the volume must lie strictly between 0 and
    // 0.05. Another 0.4 s reach 1.6 s, past the end of the fade at about 1.5 s.
    h.Run(0.9);
    EXPECT_FALSE(h.A().isPlaying());
    h.Run(0.3);  // the fade runs
    ASSERT_TRUE(h.A().isPlaying());
    EXPECT_EQ(h.A().clip(), h.bidding);
    EXPECT_GT(h.A().volume(), 0.0f);
    EXPECT_LT(h.A().volume(), 0.05f);
    h.Run(0.4);
    EXPECT_FLOAT_EQ(h.A().volume(), 0.05f);
    EXPECT_FALSE(h.B().isPlaying());
}

TEST(MusicManager, TheFadeItselfRunsInRealTime)
{
    MusicHub h;
    h.music->PlayMusic(MusicTypes::CityMusic, false, 1);
    h.engine.Step(0.1);  // the wait of 0 lasts one frame
    // The hold starts after the wait is over, since the wait counts game time. From here only real
    // time moves, and 0.6 s of it is enough for the 0.5 s fade.
    engine::TimeHold hold = engine::Time::Hold();
    h.Run(0.6);
    EXPECT_FLOAT_EQ(h.A().volume(), 0.1f);
}

TEST(MusicManager, ATrackAlreadyPlayingIsKept)
{
    MusicHub h;
    h.music->PlayMusic(MusicTypes::MainMenu, false, 1);
    h.Run(1.0);
    // Clearing the log drops the calls of the first request, so the empty lists below speak for
    // the repeated one alone.
    AudioLog::Clear();

    h.music->PlayMusic(MusicTypes::MainMenu, false, 1);
    h.Run(1.0);

    EXPECT_TRUE(AudioLog::Of(AudioAction::SetClip).empty());
    EXPECT_TRUE(AudioLog::Of(AudioAction::Play).empty());
    EXPECT_TRUE(h.A().isPlaying());
    EXPECT_FLOAT_EQ(h.A().volume(), 0.1f);
}

TEST(MusicManager, TracksCrossFadeBetweenTheTwoSourcesInTurn)
{
    MusicHub h;
    h.music->PlayMusic(MusicTypes::MainMenu, false, 1);
    h.Run(1.0);
    h.music->PlayMusic(MusicTypes::CityMusic, false, 1);
    // 0.3 s is inside the 0.5 s fade, so both sources must be heard at once. After 0.5 s more the
    // old source has to be stopped, not merely silent, which leaves it free for the next track.
    h.Run(0.3);
    EXPECT_TRUE(h.A().isPlaying());
    EXPECT_TRUE(h.B().isPlaying());
    EXPECT_LT(h.A().volume(), 0.1f);
    EXPECT_GT(h.B().volume(), 0.0f);
    h.Run(0.5);
    EXPECT_FALSE(h.A().isPlaying());
    EXPECT_EQ(h.B().clip(), h.city);
    EXPECT_FLOAT_EQ(h.B().volume(), 0.1f);

    h.music->PlayMusic(MusicTypes::MainMenu, false, 1);  // back to A, the idle one
    h.Run(1.0);
    EXPECT_EQ(h.A().clip(), h.menu);
    EXPECT_TRUE(h.A().isPlaying());
    EXPECT_FALSE(h.B().isPlaying());
}

TEST(MusicManager, MusicTurnedBackOnResumesTheLastTrackWithItsMultiplier)
{
    struct Case {
        const char* what;
        bool offBeforeTrack;  // off when the track was asked for: the fade left its source stopped
    };
    // Both cases must end in the same state, although the source is still running silently in one
    // and stopped in the other. Turning the music on therefore has to restart the source when
    // needed, not just raise its volume.
    for (const Case c : {Case{"off and on again", false}, Case{"off while the track came in", true}}) {
        SCOPED_TRACE(c.what);
        MusicHub h;
        TestToggle* toggle = TestToggle::Make("MusicToggle");
        if (c.offBeforeTrack) h.music->TurnMusicOnOff(0, toggle);
        h.music->PlayMusic(MusicTypes::GarageBidding, true, 0.5f);
        h.Run(2.0);
        if (c.offBeforeTrack) {
            EXPECT_FALSE(h.A().isPlaying());
        } else {
            EXPECT_FLOAT_EQ(h.A().volume(), 0.05f);
            h.music->TurnMusicOnOff(0, toggle);
            EXPECT_FALSE(h.settings().EnableMusic);
            EXPECT_FLOAT_EQ(h.A().volume(), 0.0f);
            EXPECT_TRUE(h.A().isPlaying()) << "off keeps the sources running silently";
        }
        // The first case has already switched the setting once, so the writes are cleared to count
        // the save of the next switch alone.
        PlayerPrefs::WriteLog().clear();

        h.music->TurnMusicOnOff(1, toggle);

        EXPECT_TRUE(h.settings().EnableMusic);
        EXPECT_TRUE(toggle->showsOn);
        EXPECT_TRUE(h.A().isPlaying());
        EXPECT_EQ(h.A().clip(), h.bidding);
        // No frame has run since the switch, so the volume comes back at once without a fade. The
        // 0.05 shows that the multiplier of the last PlayMusic call is remembered, as the switch
        // itself is not given one.
        EXPECT_FLOAT_EQ(h.A().volume(), 0.05f);
        EXPECT_FLOAT_EQ(h.B().volume(), 0.0f);
        EXPECT_EQ(AudioHub::SavesOf("globalSettings"), 1u);
        // The click must be the last thing played, after any restart of the track.
        EXPECT_EQ(AudioLog::Sequence({AudioAction::PlayOneShot, AudioAction::Play}).back(), "Play click");
    }
}

TEST(MusicManager, ToggleButtonSwitchesMusicWhateverTheSoundSetting)
{
    MusicHub h;
    h.music->PlayMusic(MusicTypes::CityMusic, false, 1);
    h.Run(1.0);
    h.settings().EnableSound = false;
    TestToggle* toggle = TestToggle::Make("MusicToggle");
    h.music->InitializeToggleUI(toggle);
    // Binding twice must leave one handler. With two, a press would flip the setting off and on
    // again, and the checks after the first press would fail.
    h.music->InitializeToggleUI(toggle);
    EXPECT_FLOAT_EQ(toggle->slider->value(), 1.0f);
    EXPECT_TRUE(toggle->showsOn);
    PlayerPrefs::WriteLog().clear();
    AudioLog::Clear();

    toggle->sliderButton->onClick.Invoke();
    EXPECT_FALSE(h.settings().EnableMusic);
    EXPECT_FALSE(toggle->showsOn);
    EXPECT_FLOAT_EQ(h.A().volume(), 0.0f);
    EXPECT_EQ(AudioHub::SavesOf("globalSettings"), 1u);

    toggle->sliderButton->onClick.Invoke();
    EXPECT_TRUE(h.settings().EnableMusic);
    EXPECT_TRUE(toggle->showsOn);
    EXPECT_FLOAT_EQ(h.A().volume(), 0.1f);
    EXPECT_EQ(AudioHub::SavesOf("globalSettings"), 2u);
    EXPECT_FALSE(h.settings().EnableSound);
    EXPECT_TRUE(AudioLog::Of(AudioAction::Play).empty()) << "with sound off the clicks are silent";
}

TEST(MusicManager, StopMusicSilencesAndWithForceStopsBothSources)
{
    MusicHub h;
    h.music->PlayMusic(MusicTypes::MainMenu, false, 1);
    h.Run(1.0);
    // Without force the volume drops to 0 but the source keeps its place in the track; with force
    // both sources stop. Both take effect without an engine step.
    h.music->StopMusic(false);
    EXPECT_FLOAT_EQ(h.A().volume(), 0.0f);
    EXPECT_TRUE(h.A().isPlaying());
    h.music->StopMusic(true);
    EXPECT_FALSE(h.A().isPlaying());
    EXPECT_FALSE(h.B().isPlaying());
}

TEST(MusicManager, UnknownTrackOrEmptyEntryChangesNothing)
{
    MusicHub h;
    // SetTracks replaces the whole database, so LeagueMusic now has an entry without clips and
    // GarageWinning has no entry at all. Neither request may touch a source.
    h.SetTracks({{MusicTypes::LeagueMusic, {}}});
    h.music->PlayMusic(MusicTypes::LeagueMusic, false, 1);
    h.music->PlayMusic(MusicTypes::GarageWinning, false, 1);
    h.Run(1.0);
    EXPECT_TRUE(AudioLog::Of(AudioAction::SetClip).empty());
}

TEST(MusicManager, PlaySceneMusicStartsItsTrackAfreshOnTheFirstFrame)
{
    MusicHub h;
    auto* scene = engine::GameObject::Create("SceneMusic")->AddComponent<PlaySceneMusic>();
    // The track is set before the first step, because the component reads it in Start.
    scene->musicToPlay = MusicTypes::CityMusic;
    h.engine.Step(0.1);  // Start
    h.Run(0.5);
    EXPECT_FALSE(h.A().isPlaying()) << "a fresh start waits 1 s";
    // The total is now about 1.8 s, past the 1 s wait and the 0.5 s fade.
    h.Run(1.2);
    EXPECT_EQ(h.A().clip(), h.city);
    EXPECT_FLOAT_EQ(h.A().volume(), 0.1f);
}
