#pragma once
// The game as the player gets it, headless: an in-memory store, a fixed local
// clock, the persistent hub and the scenes from the game's own builders, and
// frames stepped by hand. What a test finds missing here is missing in the game.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/Clock.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PersistentHubBuilder.h"

namespace test_support {

class GameWorld {
public:
    static constexpr double kStep = 0.05;

    explicit GameWorld(engine::DateTime now = engine::DateTime(2024, 3, 1, 12, 0, 0, engine::DateTimeKind::Local))
        : clock_(now)
    {
        PlayerPrefs::UseInMemory();
        engine::AudioLog::Clear();
        engine::AdsSdk::Reset();  // the ads stand-in keeps its state between tests
        RegisterSceneBuilders();
        engine::SceneManager::Get().Register(kHubScene, [](engine::Scene& s) { BuildPersistentHub(s); });
    }

    // The hub as the first scene places it (its first start-up phase runs
    // now, the second on the first frame), then `scene` from its builder as
    // the active scene, which gives panels their parent. The default scene
    // carries only what every scene carries.
    PernamentScene* StartWithHub(const std::string& scene = "_04_DumpsterDiving")
    {
        auto& scenes = engine::SceneManager::Get();
        scenes.LoadSceneNow(kHubScene);
        if (!scene.empty()) {
            scenes.LoadSceneNow(scene);
            scenes.SetActiveScene(scene);
            scenes.UnloadSceneNow(kHubScene);  // emptied: the hub moved to the persistent scene
        }
        return PernamentScene::instance;
    }
    // A game scene with whatever its builder brings (the main menu brings the hub).
    engine::Scene* Load(const std::string& scene) { return engine::SceneManager::Get().LoadSceneNow(scene); }

    void Step(int frames = 1, double step = kStep)
    {
        for (int i = 0; i < frames; ++i) engine.Step(step);
    }
    void Run(double seconds, double step = kStep) { Step(static_cast<int>(seconds / step + 0.5), step); }
    // Steps until the predicate holds; false after `seconds` of frames.
    bool RunUntil(const std::function<bool()>& done, double seconds, double step = kStep)
    {
        const int frames = static_cast<int>(seconds / step);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.Step(step);
        }
        return done();
    }

    engine::FixedClock& Clock() { return clock_.Fixed(); }

private:
    static constexpr const char* kHubScene = "_Hub";
    engine::ScopedClock clock_;

public:
    engine::Engine engine;  // after the clock: it goes first
};

} // namespace test_support
