/*
 * Loads the shipped sound and music design data, or small JSON texts written in the tests, into a
 * data registry and checks what comes out. Finish has to run after loading and before any Find,
 * since it closes the load and says whether faults were gathered for ErrorReport. Two of the tests
 * go on to apply the loaded sound data to an AudioHub and play an effect there, which ties the
 * data to the running sound service.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/audio/AudioDesignData.h"
#include "tests/core/audio/AudioHub.h"

TEST(AudioDesignData, EveryEffectAndTrackHasAClipThatLoads)
{
    engine::DataRegistry data;
    LoadAudioDesignData(data);
    ASSERT_TRUE(data.Finish()) << data.ErrorReport();

    const SoundManagerData* sounds = data.Find<SoundManagerData>("Sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_FLOAT_EQ(sounds->AllSoundDefaultVolume, 0.2f);
    EXPECT_FLOAT_EQ(sounds->low, 0.75f);
    EXPECT_FLOAT_EQ(sounds->high, 1.25f);
    std::set<int> effects;
    for (const auto& asset : sounds->Soundsdatabase)
        for (const SoundFx& fx : asset->Sounds) {
            EXPECT_FALSE(fx.myAudios.empty()) << fx.EnumName;
            for (const auto& clip : fx.myAudios) EXPECT_GT(clip->length(), 0.0f) << fx.EnumName;
            // A set ignores repeats, so an effect listed twice counts once and cannot stand in for
            // one that has no entry. Adding a SoundFxTypes value without data leaves the set one
            // short and fails the count below.
            effects.insert(static_cast<int>(fx.thisSound));
        }
    EXPECT_EQ(effects.size(), static_cast<size_t>(SoundFxTypesCount));

    const MusicManagerData* music = data.Find<MusicManagerData>("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->MaxMusicVolume, 0.1f);
    EXPECT_FLOAT_EQ(music->FadeInOutTime, 0.5f);
    std::set<int> tracks;
    for (const Music& m : music->MusicsDatabase->Musics) {
        // This has to be an ASSERT, because front() on an empty list in the next check would be
        // undefined.
        ASSERT_FALSE(m.myAudios.empty()) << m.EnumName;
        EXPECT_GE(m.myAudios.front()->length(), 2.0f) << m.EnumName << " is too short to loop";
        tracks.insert(static_cast<int>(m.thisMusic));
    }
    EXPECT_EQ(tracks.size(), static_cast<size_t>(MusicTypesCount));
}

TEST(AudioDesignData, FaultsNameTheFileAndTheField)
{
    // Three faults are planted: "high" is left out, the second entry names an unknown effect, and
    // that entry's clip does not exist. The first entry is valid, so the reported path must carry
    // index 1 and not just 0.
    const std::string text = R"({
        "id": "Sounds", "AllSoundDefaultVolume": 0.2, "low": 0.75,
        "AudioSourcePrefab": {"pitch": 1, "volume": 1},
        "Soundsdatabase": [{"Sounds": [
            {"thisSound": "ButtonClick", "myAudios": ["sounds/click"]},
            {"thisSound": "NoSuchSound", "myAudios": ["sounds/not_there"]}
        ]}]
    })";
    engine::DataRegistry data;
    engine::Log::SetQuiet(true);
    data.LoadText<SoundManagerData>("Sounds.json", text, &SoundManagerData::Read);
    EXPECT_FALSE(data.Finish());
    engine::Log::SetQuiet(false);
    const std::string report = data.ErrorReport();
    EXPECT_NE(report.find("Sounds.json"), std::string::npos) << report;
    EXPECT_NE(report.find("high"), std::string::npos) << report;
    EXPECT_NE(report.find("Soundsdatabase[0].Sounds[1].thisSound"), std::string::npos) << report;
    EXPECT_NE(report.find("not_there"), std::string::npos) << report;
}

TEST(AudioDesignData, AppliedDataMakesAPlayableHub)
{
    engine::DataRegistry data;
    LoadAudioDesignData(data);
    ASSERT_TRUE(data.Finish()) << data.ErrorReport();
    AudioHub h;
    // The data is applied after the hub is built, because the hub's constructor empties the sound
    // database and replaces the source template.
    data.Find<SoundManagerData>("Sounds")->ApplyTo(*h.sounds);

    h.sounds->PlayAudio(SoundFxTypes::Actioneer_Sold, 1);
    ASSERT_EQ(h.SoundObjects(), 1u);
    EXPECT_EQ(engine::AudioLog::Sequence({engine::AudioAction::Play}),
              std::vector<std::string>{"Play auctioneer_sold"});
    h.Run(2.0);
    EXPECT_EQ(h.SoundObjects(), 0u);
}

TEST(AudioDesignData, MissingClipLeavesTheSeededDrawsAsTheyAre)
{
    // The same effect with its clip there and missing: the next draw of the
    // seeded generator after playing it (random pick and random pitch) is the same.
    auto nextDrawAfterPlaying = [](const char* clip) {
        const std::string text = std::string(R"({
            "id": "Sounds", "AllSoundDefaultVolume": 0.2, "low": 0.75, "high": 1.25,
            "AudioSourcePrefab": {"pitch": 1, "volume": 1},
            "Soundsdatabase": [{"Sounds": [{"thisSound": "BubbleSound", "myAudios": [")") + clip + R"("]}]}]
        })";
        engine::DataRegistry data;
        engine::LogCapture log;
        data.LoadText<SoundManagerData>("Sounds.json", text, &SoundManagerData::Read);
        // The result is ignored on purpose: the run with the missing clip must still go on to
        // play.
        data.Finish();
        AudioHub h;
        data.Find<SoundManagerData>("Sounds")->ApplyTo(*h.sounds);
        // Seeding comes after the hub is built and the data applied, so draws made during setup
        // cannot shift the sequence being compared.
        engine::PlatformRandom::SetSeed(21);
        // A pitch of 0 asks for a random one, which costs a draw.
        h.sounds->PlayAudio(SoundFxTypes::BubbleSound, 0);
        h.Run(1.0);
        return engine::PlatformRandom::Default().Range(0, 1000000);
    };
    EXPECT_EQ(nextDrawAfterPlaying("sounds/not_there"), nextDrawAfterPlaying("sounds/bubble"));
}
