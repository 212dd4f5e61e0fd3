#pragma once
// The routines that play animations: the value interpolation behind every
// AnimateNumbers, the looping helpers, the list runners and two small
// interpolation helpers used without an animation object.
//
// Frame timing: the start value is written in the first advance; a routine
// ends one frame after its final write, and a caller waiting on it resumes on
// the frame after that.

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/animation/Animate.h"

struct AnimClipPlaybackProgress;

// The routines of one all-at-once pass that have not ended yet.
struct RunningRoutineList {
    int running = 0;
    bool empty() const { return running <= 0; }
};

class AnimationCoroutine {
public:
    // Binds the float interpolation and processing and returns LerpValues<float>.
    static engine::Routine Routine(std::function<void(float)> setter, float From, float To,
                                   std::function<float(float)> easing, float inTime, LoopType loopType,
                                   int LoopCount, std::function<void(float)> EveryFrameAction, bool unscaledTime,
                                   float initialStart, SpecialValueProcessingType processingType,
                                   bool RunAgainIfToValue, std::function<void()> endAction,
                                   std::function<void()> StartAction, engine::Ref<engine::GameObject> debugObject);
    static engine::Routine Routine(std::function<void(engine::Vector3)> setter, engine::Vector3 From,
                                   engine::Vector3 To, std::function<float(float)> easing, float inTime,
                                   LoopType loopType, int LoopCount, std::function<void(float)> EveryFrameAction,
                                   bool unscaledTime, engine::Vector3 initialStart,
                                   SpecialValueProcessingType processingType, bool RunAgainIfToValue,
                                   std::function<void()> endAction, std::function<void()> StartAction,
                                   engine::Ref<engine::GameObject> debugObject);
    // Colours have no processing choice.
    static engine::Routine Routine(std::function<void(engine::Color)> setter, engine::Color From, engine::Color To,
                                   std::function<float(float)> easing, float inTime, LoopType loopType,
                                   int LoopCount, std::function<void(float)> EveryFrameAction, bool unscaledTime,
                                   bool RunAgainIfToValue, std::function<void()> endAction,
                                   std::function<void()> StartAction, engine::Ref<engine::GameObject> debugObject);

    // Instantiated for float, Vector3 and Color. A duration of 0 or less skips
    // the timed part: the animation plays at once (start action, end action,
    // final value) instead of dividing 0 by 0.
    template <typename T>
    static engine::Routine LerpValues(T (*ProcessingMethod)(T, T), T initialfromForProcessing,
                                      std::function<void(T)> executeThis, T from, T to,
                                      T (*GoToMethod)(T, T, float), std::function<float(float)> myEasingMethod,
                                      float inTime, LoopType loopType, int LoopCount,
                                      std::function<void(float)> EveryFrameAction, bool unscaledTime,
                                      bool RunAgainIfToValue, std::function<void()> EndAction,
                                      std::function<void()> StartAction, engine::Ref<engine::GameObject> debugGO);

    // Maps the elapsed passes onto one pass: Once unchanged, Repeat the
    // fraction, PingPong there and back.
    static float ProcessLooping(LoopType loopType, float currentTime, engine::GameObject* debugObject = nullptr);
    // 1 when the count is 0 or odd, 0 when it is even: where the final write lands.
    static float GetFinalProgressFromLoopCount(int loopCount);

    // Samples clip on the object over inTime seconds (loops as LerpValues), then
    // the final sample, then the end action. A once-only play whose record is
    // already at the clip's end ends at once. No duration: the final sample at once.
    static engine::Routine PlayAnimationClip(LoopType loopType, int LoopCount, engine::AnimationClipPtr clip,
                                             engine::Ref<engine::GameObject> gameObject, float inTime,
                                             std::shared_ptr<AnimClipPlaybackProgress> progress, bool unscaledTime,
                                             std::function<void()> endAction);
    // Stores and returns the clip time for a pass progress (ClipLength x LoopTime).
    static float AnimateClip(float LoopTime, const std::shared_ptr<AnimClipPlaybackProgress>& progress);

    // ---- runners ---------------------------------------------------------------
    // Starts every routine on host (waiting WaitInBetween after each start) and
    // ends once all of them have ended.
    static engine::Routine runCoroutinesAllAtOnceWaitToFinish(engine::Ref<engine::Component> host, bool unscaledTime,
                                                              float WaitInBetween,
                                                              std::vector<engine::Routine> routines);
    // Passes of the list's members run at once on host. Once: one pass; a
    // looping type with count 0: for ever; count n: n + 1 passes. The runner
    // ends when host is deactivated or gone, and an endless list whose pass
    // takes no time (no members) ends at once instead of spinning.
    static engine::Routine runCoroutinesAllAtOnceWaitToFinish(engine::Ref<engine::Component> host,
                                                              std::vector<std::shared_ptr<Animate>> myAnimateList,
                                                              LoopType loopType, int LoopCount, bool unscaledTime,
                                                              float WaitInBetween,
                                                              std::function<void()> endAction = nullptr);
    // Passes of the members one after another (same pass counts, no waits).
    static engine::Routine runCoroutinesOneAfterOther(std::vector<std::shared_ptr<Animate>> myAnimateList,
                                                      LoopType loopType, int LoopCount,
                                                      std::function<void()> endAction = nullptr);
    // Each routine in turn, WaitInBetween after each (also the last), then FinishAction.
    static engine::Routine runCoroutinesOneByOneWaitToFinish(engine::Ref<engine::Component> host, bool unscaledTime,
                                                             float WaitInBetween, std::function<void()> FinishAction,
                                                             std::vector<engine::Routine> routines);
    // Keeps routine in newRoutineList while it runs; leaves the list also when
    // it is stopped (its host deactivated), so the runner never waits for ever.
    static engine::Routine CheckIfRunning(engine::Routine routine, std::shared_ptr<RunningRoutineList> newRoutineList);

    // ---- helpers without an animation object -----------------------------------
    // Real-time interpolation: progress is advanced before it is applied, and
    // the last write is exactly `to`. A duration of 0 or less writes `to` at once.
    template <typename T>
    static engine::Routine LerpValuesBasic(std::function<void(T)> executeThis, T from, T to,
                                           std::function<T(T, T, float)> GoToMethod, float inTime,
                                           std::function<void(float)> EveryFrameAction);

    template <typename T>
    static void ChangeValues(const std::function<void(T)>& executeThis, float Progress, T from, T to,
                             const std::function<T(T, T, float)>& GoToMethod)
    {
        if (executeThis && GoToMethod) executeThis(GoToMethod(from, to, Progress));
    }
};
