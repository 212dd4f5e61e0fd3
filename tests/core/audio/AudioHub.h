#pragma once
// The audio tests' world: the game's persistent hub (its save manager on
// in-memory preferences, its sound and music services and their sources)
// playing clips made in code.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/audio/AudioSourceController.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "tests/support/GameWorld.h"

// The options panel's on/off toggle as the services see it: a slider, a
// button over it and the picture it shows.
class TestToggle : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> sliderButton;
    int pictures = 0;  // SetOnOffImage calls
    bool showsOn = false;

    void SetOnOffImage(bool on)
    {
        ++pictures;
        showsOn = on;
    }

    static TestToggle* Make(const char* name)
    {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        auto* t = go->AddComponent<TestToggle>();
        t->slider = go->AddComponent<engine::Slider>();
        t->sliderButton =
            engine::GameObject::CreateWith<engine::RectTransform>("Button", go->transform())->AddComponent<engine::Button>();
        return t;
    }
};

struct AudioHub {
    test_support::GameWorld world;
    engine::Engine& engine = world.engine;
    PernamentScene* hub = nullptr;
    SoundManager* sounds = nullptr;
    MusicManager* music = nullptr;
    SaveLoadManager* saves = nullptr;

    // The game's hub and its sound and music services; the effects and tracks
    // are the tests' own clips, given by AddSounds and SetTracks.
    explicit AudioHub(float templatePitch = 1.0f)
    {
        hub = world.StartWithHub();
        saves = hub->saveLoadMgr.get();
        sounds = hub->SoundManager.get();
        music = hub->MusicManager.get();
        sounds->Soundsdatabase.clear();
        music->MusicsDatabase = nullptr;
        sounds->AudioSourcePrefab = AudioSourceController::MakeTemplate(templatePitch, 1.0f);
        engine.Step(0.1);  // the hub's second phase
        engine::AudioLog::Clear();
    }

    GlobalSettings& settings() { return *saves->LastSavedData.globalSettings; }

    // An effect entry with the given clips, as the only asset (or appended).
    void AddSounds(std::initializer_list<std::pair<SoundFxTypes, std::vector<engine::AudioClipPtr>>> entries)
    {
        auto asset = std::make_shared<SoundFxSO>();
        for (const auto& [type, clips] : entries) {
            SoundFx fx;
            fx.thisSound = type;
            fx.myAudios = clips;
            asset->Sounds.push_back(fx);
        }
        sounds->Soundsdatabase.push_back(asset);
    }

    void SetTracks(std::initializer_list<std::pair<MusicTypes, std::vector<engine::AudioClipPtr>>> entries)
    {
        auto asset = std::make_shared<MusicsSO>();
        for (const auto& [type, clips] : entries) {
            Music m;
            m.thisMusic = type;
            m.myAudios = clips;
            asset->Musics.push_back(m);
        }
        music->MusicsDatabase = asset;
    }

    // The live sound objects under the sound service.
    size_t SoundObjects() const
    {
        size_t n = 0;
        for (const auto& c : sounds->gameObject()->children())
            if (!c->IsDestroyRequested()) ++n;
        return n;
    }
    engine::AudioSource* LastSoundSource() const
    {
        const auto& kids = sounds->gameObject()->children();
        if (kids.empty()) return nullptr;
        auto* c = kids.back()->GetComponent<AudioSourceController>();
        return c ? c->myAudioSource.get() : nullptr;
    }

    void Run(double seconds, double step = 0.1)
    {
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(step);
    }

    static size_t SavesOf(const std::string& key)
    {
        size_t n = 0;
        for (const auto& k : PlayerPrefs::WriteLog())
            if (k == key) ++n;
        return n;
    }
};

inline engine::AudioClipPtr Clip(const std::string& name, float seconds)
{
    return engine::AudioClip::Silent(name, seconds, 22050);
}
