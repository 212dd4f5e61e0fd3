#pragma once
// Builders of the game's scenes and of the overlay scene that covers a scene
// switch. Scenes whose content belongs to later parts of the game are real
// but empty: a camera and a canvas with the panel parent.

namespace engine {
class Scene;
}

inline constexpr const char* kTransitionOverlayScene = "_Overlay";

void BuildMainMenuScene(engine::Scene& scene);
void BuildCityMainScene(engine::Scene& scene);
// The garage scene's bare scaffold, for tests that only switch scenes; the game
// registers the auction scene (GarageSceneBuilder.h) under its name.
void BuildGarageScene(engine::Scene& scene);
void BuildDumpsterDivingScene(engine::Scene& scene);
void BuildPawnShopScene(engine::Scene& scene);
// Loaded over the current scene: its camera and canvas neither take the
// scene switch's registration nor the panel parent.
void BuildObjectPreviewScene(engine::Scene& scene);
void BuildTransitionOverlayScene(engine::Scene& scene);
// Registers all of them under their scene names.
void RegisterSceneBuilders();
