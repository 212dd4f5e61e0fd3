/*
 * Turns the sound and music design files into plain data records and copies those records into the
 * audio services. LoadAudioDesignData gives the registry a Read function for each file; ApplyTo
 * later fills one manager from one record. Databases are shared as pointers to const, so record
 * and manager look at the same entries. Applying the music data also creates the audio sources it
 * plays through.
 */
#include "game/core/audio/AudioDesignData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/AudioSource.h"
#include "game/core/audio/AudioSourceController.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"

namespace {
const engine::DataRange<float> kUnit(0.0f, 1.0f);
const engine::DataRange<float> kPitch(0.0f, 3.0f);
} // namespace

SoundManagerData SoundManagerData::Read(engine::DataReader& r)
{
    SoundManagerData d;
    d.AllSoundDefaultVolume = r.Float("AllSoundDefaultVolume", kUnit);
    d.low = r.Float("low", kPitch);
    d.high = r.Float("high", kPitch);
    // The range check sees one field at a time, so the order of the pair is tested here; equal
    // values pass.
    if (d.low > d.high) r.Error("low", "is above high");
    struct TemplateSettings {
        float pitch = 1.0f, volume = 1.0f;
    };
    // The nested object is read into a local struct because its reader returns a single value;
    // braces evaluate left to right, so pitch is read before volume.
    const TemplateSettings t = r.Object<TemplateSettings>("AudioSourcePrefab", [](engine::DataReader& e) {
        return TemplateSettings{e.Float("pitch", kPitch), e.Float("volume", kUnit)};
    });
    d.TemplatePitch = t.pitch;
    d.TemplateVolume = t.volume;
    d.Soundsdatabase = r.List<std::shared_ptr<const SoundFxSO>>("Soundsdatabase", [](engine::DataReader& e) {
        return std::make_shared<const SoundFxSO>(SoundFxSO::Read(e));
    });
    return d;
}

void SoundManagerData::ApplyTo(SoundManager& manager) const
{
    manager.AllSoundDefaultVolume = AllSoundDefaultVolume;
    manager.low = low;
    manager.high = high;
    // Copies the list of pointers, not the sound entries or their clips.
    manager.Soundsdatabase = Soundsdatabase;
    manager.AudioSourcePrefab = AudioSourceController::MakeTemplate(TemplatePitch, TemplateVolume);
}

MusicManagerData MusicManagerData::Read(engine::DataReader& r)
{
    MusicManagerData d;
    d.MaxMusicVolume = r.Float("MaxMusicVolume", kUnit);
    d.FadeInOutTime = r.Float("FadeInOutTime", engine::DataRange<float>::AtLeast(0.0f));
    // A file that leaves this field out gets looping sources.
    d.SourcesLoop = r.OptionalBool("SourcesLoop", true);
    d.MusicsDatabase = std::make_shared<const MusicsSO>(
        r.Object<MusicsSO>("MusicsDatabase", [](engine::DataReader& e) { return MusicsSO::Read(e); }));
    return d;
}

void MusicManagerData::ApplyTo(MusicManager& manager) const
{
    manager.MaxMusicVolume = MaxMusicVolume;
    manager.FadeInOutTime = FadeInOutTime;
    manager.MusicsDatabase = MusicsDatabase;
    // Call this once per manager: each call creates two new child objects, and a second one would
    // leave the earlier pair under the parent with the manager no longer pointing at them.
    engine::Transform* parent = manager.transform();
    auto makeSource = [&](const char* name) {
        auto* source = engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
        source->SetLoop(SourcesLoop);
        // Both sources start silent, and no clip is assigned or played here.
        source->SetVolume(0.0f);
        return source;
    };
    manager.MusicSourceA = makeSource("MusicSourceA");
    manager.MusicSourceB = makeSource("MusicSourceB");
}

void LoadAudioDesignData(engine::DataRegistry& data)
{
    data.LoadFile<SoundManagerData>("Sounds.json", &SoundManagerData::Read);
    data.LoadFile<MusicManagerData>("Music.json", &MusicManagerData::Read);
}
