#pragma once
// Runs `body` with the persistent hub as the game builds it, started over the store that
// PlayerPrefs holds at the time; the hub is gone again when it returns.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/PernamentScene.h"
#include "game/scenes/PersistentHubBuilder.h"

inline void WithHub(const std::function<void(PernamentScene& hub)>& body)
{
    engine::Engine engine;
    engine::SceneManager::Get().Register("Hub", [](engine::Scene& s) { BuildPersistentHub(s); });
    engine::SceneManager::Get().LoadSceneNow("Hub");
    engine.Step(1.0 / 60);
    if (PernamentScene::instance)
        body(*PernamentScene::instance);
    else
        ADD_FAILURE() << "the hub did not start";
    engine::SceneManager::Get().Clear();
}
