/*
 * Runs a scene switch as one coroutine: the overlay loads and fades in, the old scene is unloaded
 * behind it, the new one is loaded and made active, then the overlay fades out and is unloaded.
 * The switching_ flag marks a running switch; meanwhile SwitchToScene requests are dropped, while
 * SwitchToSceneRoutine waits.
 */
#include "game/ui/TransitionManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ui/TransitionAnim.h"

using engine::Ref;
using engine::Routine;
using engine::SceneManager;

namespace {
// Clears the switching flag however the switch ends, stopped routines included.
struct SwitchGuard {
    // flag points into the manager, so it may be written only while the manager still exists.
    Ref<TransitionManager> manager;
    bool* flag;
    ~SwitchGuard()
    {
        if (manager) *flag = false;
    }
};
} // namespace

void TransitionManager::SwitchToScene(std::string SceneName) { StartRoutine(StartSceneRoutine(std::move(SceneName))); }

Routine TransitionManager::SwitchToSceneRoutine(SceneNames SceneName)
{
    return SwitchBody(Ref<TransitionManager>(this), SceneNameText(SceneName), true);
}

Routine TransitionManager::StartSceneRoutine(std::string SceneName)
{
    return SwitchBody(Ref<TransitionManager>(this), std::move(SceneName), false);
}

void TransitionManager::StackOverlay(bool on)
{
    if (!OverlayCamera || !newSceneCamera) return;  // a scene without a registered camera
    auto& stack = newSceneCamera->cameraStack;
    const auto found = std::find(stack.begin(), stack.end(), OverlayCamera);
    // Calls may repeat: a camera already stacked is not added again, and removing an absent one
    // does nothing.
    if (on && found == stack.end()) stack.push_back(OverlayCamera);
    if (!on && found != stack.end()) stack.erase(found);
}

// Arguments are taken by value because a reference could dangle while the coroutine is suspended.
// The manager may also be destroyed during a wait, so self is tested again before its next use.
Routine TransitionManager::SwitchBody(Ref<TransitionManager> self, std::string SceneName, bool waitForRunning)
{
    SceneManager& scenes = SceneManager::Get();
    if (!self) co_return;
    if (self->switching_ && !waitForRunning) {
        engine::Log::Warning("A scene switch is running: the switch to " + SceneName + " is ignored");
        co_return;
    }
    if (self->switching_) {
        engine::Log::Info("A scene switch is running: the switch to " + SceneName + " waits for it");
        auto otherSwitchDone = [self] { return !self || !self->switching_; };
        co_await engine::Until(otherSwitchDone);
        if (!self) co_return;
    }
    // Tested before anything changes, so an unknown name leaves the current scene in place.
    if (!scenes.IsRegistered(SceneName)) {
        engine::Log::Error("Unknown scene " + SceneName + ": no switch");
        co_return;
    }
    self->switching_ = true;
    // Lives until the coroutine ends, so the early returns below need no reset of their own.
    SwitchGuard guard{self, &self->switching_};
    const std::string overlay = self->OverlaySceneName;
    const bool withOverlay = scenes.IsRegistered(overlay);
    if (!withOverlay) engine::Log::Warning("Overlay scene " + overlay + " is missing: switching without a fade");

    // 1. - 3. The overlay over the old scene, faded in.
    if (withOverlay) {
        Routine loading = self->LoadLevelAsync(overlay, LoadSceneMode::Additive);
        co_await loading;
    }
    if (!self) co_return;
    self->StackOverlay(true);
    if (self->transition) {
        Routine fadeIn = self->transition->AnimateRoutine(self->transitionInTime, true);
        co_await fadeIn;
    }
    // 4. - 5. The old scene goes while the image covers the screen.
    if (!self) co_return;
    // A persistent scene stays loaded, and so must the overlay, whose image is covering the
    // screen.
    if (engine::Scene* old = scenes.GetActiveScene(); old && !old->persistent() && old->name() != overlay) {
        Routine unloading = self->UnLoadLevelAsync(old->name());
        co_await unloading;
    }
    co_await engine::NextFrame();
    // 6. - 8. The new scene behind the image; its camera registered as it started.
    if (!self) co_return;
    {
        Routine loading = self->LoadLevelAsync(SceneName, LoadSceneMode::Additive);
        co_await loading;
    }
    // The next switch unloads whichever scene is active, so this makes the new scene its old one.
    scenes.SetActiveScene(SceneName);
    if (!self) co_return;
    // The new scene's camera has its own stack, so the overlay is added again.
    self->StackOverlay(true);
    co_await engine::NextFrame();
    // 9. - 12. Fade out over the new scene, then the overlay goes.
    if (self && self->transition) {
        Routine fadeOut = self->transition->AnimateRoutine(self->transitionOutTime, false);
        co_await fadeOut;
    }
    if (!self) co_return;
    // Taken off the stack before its scene is unloaded, so the new camera does not keep a camera
    // that is gone.
    self->StackOverlay(false);
    if (withOverlay) {
        Routine unloading = self->UnLoadLevelAsync(overlay);
        co_await unloading;
    }
}

Routine TransitionManager::LoadLevelAsync(std::string SceneName, LoadSceneMode Mode)
{
    SceneManager& scenes = SceneManager::Get();
    // Single starts unloading the scenes that are not persistent; the wait below is for the load
    // alone.
    if (Mode == LoadSceneMode::Single)
        for (engine::Scene* s : scenes.LoadedScenes())
            if (!s->persistent()) scenes.UnloadSceneAsync(s->name());
    engine::AsyncOp op = scenes.LoadSceneAsync(SceneName);
    while (op && !op->isDone()) co_await engine::NextFrame();
}

Routine TransitionManager::UnLoadLevelAsync(std::string SceneName)
{
    // A null operation skips the wait, and the routine ends at once.
    engine::AsyncOp op = SceneManager::Get().UnloadSceneAsync(SceneName);
    while (op && !op->isDone()) co_await engine::NextFrame();
}
