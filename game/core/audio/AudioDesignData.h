#pragma once
// The design data of the two audio services: data/Sounds.json and
// data/Music.json, read once at start-up and handed to the hub's services.

#include <memory>
#include <vector>

#include "game/core/audio/MusicsSO.h"
#include "game/core/audio/SoundFxSO.h"

namespace engine {
class DataReader;
class DataRegistry;
} // namespace engine

class SoundManager;
class MusicManager;

struct SoundManagerData {
    float AllSoundDefaultVolume = 0.2f;
    float low = 0.75f;
    float high = 1.25f;
    float TemplatePitch = 1.0f;   // the sound-object template's audio source
    float TemplateVolume = 1.0f;
    std::vector<std::shared_ptr<const SoundFxSO>> Soundsdatabase;

    static SoundManagerData Read(engine::DataReader& r);
    void ApplyTo(SoundManager& manager) const;
};

struct MusicManagerData {
    float MaxMusicVolume = 0.1f;
    float FadeInOutTime = 0.5f;
    bool SourcesLoop = true;  // the service never switches looping on itself
    std::shared_ptr<const MusicsSO> MusicsDatabase;

    static MusicManagerData Read(engine::DataReader& r);
    // Gives the service its tracks and tuning, and two sources on child objects.
    void ApplyTo(MusicManager& manager) const;
};

// Reads both files into the registry (records "Sounds" and "Music").
void LoadAudioDesignData(engine::DataRegistry& data);
