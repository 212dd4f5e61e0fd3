#pragma once
// A persistent hub for the counter tests: saves on in-memory preferences,
// time stamps, the money, diamond and energy counters, the level-up manager,
// sound (silent clips, so plays show in the audio log), the panel spawner with
// a level-up panel template, and a pawn shop that counts its pawning checks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DiamondsManager.h"
#include "game/core/EnergyManager.h"
#include "game/core/LevelUpController.h"
#include "game/core/LevelUpManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/audio/AudioSourceController.h"
#include "game/core/audio/SoundManager.h"
#include "game/counters/EnergyController.h"
#include "game/counters/MoneyController.h"
#include "game/counters/UI_Panel_LevelUp.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelSpawner.h"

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
    engine::ScopedClock clock{At(12, 0)};
    engine::Engine engine;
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
        PlayerPrefs::UseInMemory();
        engine::AudioLog::Clear();
        engine::GameObject::Instantiate(engine::Template("Hub", [this](engine::GameObject& r) {
            hub = r.AddComponent<PernamentScene>();
            auto child = [&r](const char* name) { return engine::GameObject::Create(name, r.transform()); };
            engine::GameObject* s = child("SaveLoadManager");
            saves = s->AddComponent<SaveLoadManager>();
            saves->FirstRunData = s->AddComponent<SaveLoadFirstRunValues>();
            auto* stamps = child("TimeStampManager")->AddComponent<TimeStampManager>();
            saves->timeStampManager = stamps;
            stamps->saveLoadMgr = saves;
            hub->saveLoadMgr = saves;
            hub->timeStampManager = stamps;
            hub->moneyManager = money = child("MoneyManager")->AddComponent<MoneyManager>();
            hub->diamondsManager = diamonds = child("DiamondsManager")->AddComponent<DiamondsManager>();
            hub->energyManager = energy = child("EnergyManager")->AddComponent<EnergyManager>();
            hub->levelUpManager = levels = child("LevelUpManager")->AddComponent<LevelUpManager>();
            hub->panelSpawner = spawner = child("UI_PanelSpawner")->AddComponent<UI_PanelSpawner>();
            hub->pawnShopmanager = pawnShop = child("PawnShopManager")->AddComponent<CountingPawnShop>();
            hub->aguirableManager = child("AquirableManager")->AddComponent<AquirableManager>();
            hub->SoundManager = child("SoundManager")->AddComponent<SoundManager>();
            money->MaxValue = 1000000;
            energy->MaxValue = 30;
            energy->timeBasedSettings = EveryFiveMinutes();
            spawner->PanelParent =
                engine::GameObject::CreateWith<engine::RectTransform>("Panels", r.transform())->GetComponent<engine::RectTransform>();
            spawner->AllPanelPrefabs.assign(kGenericPanelTypeCount, engine::Template());
            spawner->AllPanelPrefabs[static_cast<size_t>(GenericPanelType::LevelUp)] = LevelUpPanel();
            hub->SoundManager->AudioSourcePrefab = AudioSourceController::MakeTemplate(1.0f, 1.0f);
            auto sounds = std::make_shared<SoundFxSO>();
            for (auto [type, name] : {std::pair{SoundFxTypes::IncreaeMoney, "money"},
                                      std::pair{SoundFxTypes::IncreseEnergy, "energy"},
                                      std::pair{SoundFxTypes::YouLevelUp, "levelup"}}) {
                SoundFx fx;
                fx.thisSound = type;
                fx.myAudios = {engine::AudioClip::Silent(name, 0.1f, 22050)};
                sounds->Sounds.push_back(fx);
            }
            hub->SoundManager->Soundsdatabase.push_back(sounds);
        }));
        before(*this);
        engine.Step(0.1);  // the second start-up phase
    }
    CounterHub() : CounterHub([](CounterHub&) {}) {}

    PlayerSavedData& player() { return *saves->LastSavedData.PlayerSavedData; }
    engine::FixedClock& Clock() { return clock.Fixed(); }

    engine::Template LevelUpPanel()
    {
        SomethingForSomethigSO* settings = &reward;
        return engine::Template("UI_Panel_LevelUp", [settings](engine::GameObject& root) {
            auto* panel = root.AddComponent<UI_Panel_LevelUp>();
            auto* anim = root.AddComponent<AnimUIPanelOpenableBG>();
            anim->ClosingButton = engine::GameObject::CreateWith<engine::RectTransform>("Close", root.transform())
                                      ->AddComponent<engine::Button>();
            panel->UIOpenable = anim;
            panel->LevelUpText = engine::GameObject::CreateWith<engine::RectTransform>("Level", root.transform())
                                     ->AddComponent<engine::Text>();
            auto* count = engine::GameObject::CreateWith<engine::RectTransform>("Count", root.transform());
            count->AddComponent<engine::Text>();
            panel->WhatToAquireCount = count->AddComponent<LocalizedTextmeshProInRuntime>();
            panel->WhatToAquireCount->thisText = count->GetComponent<engine::Text>();
            panel->AquirableButton = engine::GameObject::CreateWith<engine::RectTransform>("Watch", root.transform())
                                         ->AddComponent<engine::Button>();
            panel->ButtonSettings = *settings;
        });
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
