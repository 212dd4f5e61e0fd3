#pragma once
// Scene switches that never show a half-loaded scene: an overlay scene with a
// full-screen image is loaded on top, the image fades in, the old scene is
// unloaded and the new one loaded behind it, and the image fades out before
// the overlay scene goes again. Lives on the persistent hub, so it survives
// the switch it performs.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/ui/SceneNames.h"

class TransitionAnim;

enum class LoadSceneMode : int { Single = 0, Additive = 1 };

class TransitionManager : public PernamentSceneAbstractComponent {
public:
    std::string OverlaySceneName = "_Overlay";  // the registered name of the overlay scene
    float transitionInTime = 1.0f;
    float transitionOutTime = 1.0f;
    engine::Ref<engine::Camera> OverlayCamera;
    engine::Ref<engine::Camera> newSceneCamera;
    engine::Ref<TransitionAnim> transition;

    void AwakeInitialize() override {}
    void StartInitialize() override {}

    // Fire and forget: the switch runs on this manager; refused (with a log
    // line) while another switch runs, so a double tap switches once.
    void SwitchToScene(std::string SceneName);
    // For callers that wait until the switch is complete: while another
    // switch runs this one waits for it and then switches.
    engine::Routine SwitchToSceneRoutine(SceneNames SceneName);
    engine::Routine StartSceneRoutine(std::string SceneName);
    engine::Routine LoadLevelAsync(std::string SceneName, LoadSceneMode Mode);
    engine::Routine UnLoadLevelAsync(std::string SceneName);

    // True from the start of a switch until its overlay scene is gone.
    bool IsSwitching() const { return switching_; }

private:
    static engine::Routine SwitchBody(engine::Ref<TransitionManager> self, std::string SceneName, bool waitForRunning);
    void StackOverlay(bool on);
    bool switching_ = false;
};
