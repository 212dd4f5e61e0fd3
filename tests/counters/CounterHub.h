#pragma once
// The counter tests' world: the persistent hub as the game builds it (saves on
// in-memory preferences, time stamps, the counters, the level-up manager, the
// sounds and the panel spawner) in a quiet scene that gives panels their
// parent, with a pawn shop stand-in that counts the level-up's pawning checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/LevelUpController.h"
#include "game/counters/LevelUpManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/counters/EnergyController.h"
#include "game/counters/MoneyController.h"
#include "game/counters/CounterPanelTemplates.h"
#include "game/counters/UI_Panel_LevelUp.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelSpawner.h"
#include "tests/support/GameWorld.h"

struct CountingPawnShop : PawnShopManager {
    int pawningChecks = 0;
    void TryEnablePawning() override { ++pawningChecks; }
};

// Energy regenerates one unit every 5 minutes up to 30.
inline TimeBasedRepeatableSettings EveryFiveMinutes()
{
    TimeBasedRepeatableSettings s;
    s.repeatEvery = RepeatEvery::Minute;
    s.RepeatAtMinute = 5;
    return s;
}

inline engine::DateTime At(int hour, int minute, int second = 0)
{
    return engine::DateTime(2024, 3, 1, hour, minute, second, engine::DateTimeKind::Local);
}

struct CounterHub {
    test_support::GameWorld world{At(12, 0)};
    engine::Engine& engine = world.engine;
    PernamentScene* hub = nullptr;
    SaveLoadManager* saves = nullptr;
    MoneyManager* money = nullptr;
    DiamondsManager* diamonds = nullptr;
    EnergyManager* energy = nullptr;
    LevelUpManager* levels = nullptr;
    UI_PanelSpawner* spawner = nullptr;
    CountingPawnShop* pawnShop = nullptr;
    SomethingForSomethigSO reward{GameAquirableTypes::Money, 7, 1};

    // `before` runs on the saved records and managers before the second start-up phase.
    explicit CounterHub(const std::function<void(CounterHub&)>& before)
    {
        hub = world.StartWithHub();
        saves = hub->saveLoadMgr.get();
        money = hub->moneyManager.get();
        diamonds = hub->diamondsManager.get();
        energy = hub->energyManager.get();
        levels = hub->levelUpManager.get();
        spawner = hub->panelSpawner.get();
        pawnShop = engine::GameObject::Create("CountingPawnShop")->AddComponent<CountingPawnShop>();
        levels->pawnShopManager = pawnShop;
        // The level-up panel with the test's reward in place of the design data's.
        spawner->AllPanelPrefabs.resize(std::max(spawner->AllPanelPrefabs.size(), static_cast<size_t>(kGenericPanelTypeCount)));
        spawner->AllPanelPrefabs[static_cast<size_t>(GenericPanelType::LevelUp)] = LevelUpPanel();
        before(*this);
        engine.Step(0.1);  // the second start-up phase
    }
    CounterHub() : CounterHub([](CounterHub&) {}) {}

    PlayerSavedData& player() { return *saves->LastSavedData.PlayerSavedData; }
    engine::FixedClock& Clock() { return world.Clock(); }

    // The game's own level-up panel, carrying `reward` as it stands when the panel opens.
    engine::Template LevelUpPanel()
    {
        SomethingForSomethigSO* settings = &reward;
        return engine::Template(
            "UI_Panel_LevelUp", [settings](engine::GameObject& root) { MakeLevelUpPanelTemplate(*settings).build(root); },
            [] { return std::make_unique<engine::RectTransform>(); });
    }

    // The live components of a kind in the loaded scenes.
    template <typename T>
    static std::vector<T*> Live()
    {
        std::vector<T*> out;
        auto& scenes = engine::SceneManager::Get();
        for (engine::Scene* scene : {scenes.GetActiveScene(), scenes.PersistentScene()})
            if (scene)
                for (const auto& root : scene->roots())
                    for (auto* p : root->template GetComponentsInChildren<T>())
                        if (!p->gameObject()->IsDestroyRequested()) out.push_back(p);
        return out;
    }
    // The level-up panels open now.
    std::vector<UI_Panel_LevelUp*> OpenPanels() const { return Live<UI_Panel_LevelUp>(); }

    void Run(double seconds, double step = 0.05)
    {
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(step);
    }

    static size_t SavesOf(const std::string& key)
    {
        size_t n = 0;
        for (const auto& k : PlayerPrefs::WriteLog()) n += (k == key);
        return n;
    }
    static size_t Plays(const std::string& clip)
    {
        size_t n = 0;
        for (const auto& e : engine::AudioLog::Sequence({engine::AudioAction::Play})) n += (e == "Play " + clip);
        return n;
    }
    // The clips the game's sound data gives the effect (none given: fails).
    static std::vector<std::string> ClipsOf(SoundFxTypes effect)
    {
        std::vector<std::string> names;
        for (const auto& db : PernamentScene::instance->SoundManager->Soundsdatabase)
            for (const SoundFx& fx : db->Sounds)
                if (fx.thisSound == effect)
                    for (const auto& clip : fx.myAudios) names.push_back(clip->name());
        EXPECT_FALSE(names.empty()) << "no clip for sound effect " << static_cast<int>(effect);
        return names;
    }
    static size_t Plays(SoundFxTypes effect)
    {
        size_t n = 0;
        for (const std::string& clip : ClipsOf(effect)) n += Plays(clip);
        return n;
    }
};

// A display with a label, made in the active scene.
template <typename T>
T* MakeDisplay(const char* name = "Display")
{
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    go->SetActive(false);
    auto* display = go->AddComponent<T>();
    display->TextMeshProField =
        engine::GameObject::CreateWith<engine::RectTransform>("Label", go->transform())->AddComponent<engine::Text>();
    go->SetActive(true);
    return display;
}
