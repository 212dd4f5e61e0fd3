/*
 * Turns elapsed time into values, clip samples and the order in which routines run. The Routine
 * overloads pick an interpolation and a processing function and hand over to LerpValues, which
 * maps time to progress through ProcessLooping and the easing and passes each result to the
 * caller's setter. Clip playback shares the looping maths but samples a clip and keeps its time in
 * a shared record. The all-at-once runners start routines on a host and wait for a shared count,
 * kept by CheckIfRunning, to fall to zero; the in-turn runners await each routine directly.
 */
#include "game/animation/AnimationCoroutine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/animation/AnimateGameObject.h"

using engine::Color;
using engine::Vector3;

namespace {

// LerpValues and PlayAnimationClip step by this choice; LerpValuesBasic does not use it and steps
// by unscaled time.
float FrameTime(bool unscaledTime)
{
    return unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

// An empty easing means linear progress. The result is not clamped, so an easing may overshoot:
// from 0 to 10, an eased progress of 1.1 writes 11.
float Eased(const std::function<float(float)>& easing, float x) { return easing ? easing(x) : x; }

// Interpolation and processing bound per value kind (unclamped a + (b - a) p).
float LerpFloat(float a, float b, float p) { return a + (b - a) * p; }
Vector3 LerpVector(Vector3 a, Vector3 b, float p) { return Vector3::LerpUnclamped(a, b, p); }
Color LerpColor(Color a, Color b, float p) { return Color::LerpUnclamped(a, b, p); }

// Processing that changes nothing: it keeps the value interpolated from `from` and drops the one
// interpolated from the initial start, which then has no effect.
template <typename T>
T KeepFirst(T a, T /*b*/)
{
    return a;
}
float HigherFloat(float a, float b) { return std::max(a, b); }
Vector3 HigherVector(Vector3 a, Vector3 b) { return Vector3::Max(a, b); }

// Passes are numbered from 0 and the bound is inclusive, so a looping list with LoopCount 2 runs
// passes 0, 1 and 2. A negative count on a looping type admits no pass, and the runner goes
// straight to its end action.
bool PassBegins(LoopType loopType, int LoopCount, int pass)
{
    if (loopType == LoopType::Once) return pass == 0;
    if (LoopCount == 0) return true;
    return pass <= LoopCount;
}

// The order of the tests matters: each one guards the pointer that the next one uses.
bool HostUsable(const engine::Ref<engine::Component>& host)
{
    engine::Component* c = host.get();
    return c && c->gameObject() && c->gameObject()->activeInHierarchy();
}

// Counts a routine in a running list for as long as its frame lives: a routine
// stopped from outside leaves the list as surely as one that ended.
class RunningEntry {
public:
    // A null list is accepted and counts nothing.
    explicit RunningEntry(std::shared_ptr<RunningRoutineList> list) : list_(std::move(list))
    {
        if (list_) ++list_->running;
    }
    ~RunningEntry()
    {
        if (list_) --list_->running;
    }
    // A copy would lower the count twice for one raise, and the runner would stop waiting while a
    // routine was still going.
    RunningEntry(const RunningEntry&) = delete;
    RunningEntry& operator=(const RunningEntry&) = delete;

private:
    // Shared ownership keeps the counter alive for the destructor even when the runner that
    // created it has already gone.
    std::shared_ptr<RunningRoutineList> list_;
};

} // namespace

// ---- value interpolation -------------------------------------------------------

template <typename T>
engine::Routine AnimationCoroutine::LerpValues(T (*ProcessingMethod)(T, T), T initialfromForProcessing,
                                               std::function<void(T)> executeThis, T from, T to,
                                               T (*GoToMethod)(T, T, float), std::function<float(float)> myEasingMethod,
                                               float inTime, LoopType loopType, int LoopCount,
                                               std::function<void(float)> EveryFrameAction, bool unscaledTime,
                                               bool RunAgainIfToValue, std::function<void()> EndAction,
                                               std::function<void()> StartAction,
                                               engine::Ref<engine::GameObject> /*debugGO*/)
{
    // Already at the target: only the final write, no start or end action.
    if (!(to == from) || RunAgainIfToValue) {
        // Runs before the first write, and also when inTime is 0 or less and the timed part is
        // skipped.
        if (StartAction) StartAction();
        float t = 0.0f;
        if (inTime > 0.0f) {
            if (loopType == LoopType::Once) {
                // As t starts at 0, there is at least one write, at progress 0. With inTime 1 and
                // frames of 0.4 the loop writes at 0, 0.4 and 0.8, then leaves at 1.2; the write
                // after the loop supplies the end value.
                while (t <= inTime) {
                    const float p = Eased(myEasingMethod, t / inTime);
                    // Both candidates head for the same target from different starts. With from 2,
                    // initial start 6, to 10 and p 0.5 they are 6 and 8: HigherFloat gives 8,
                    // KeepFirst gives 6. The looping branches below skip this processing and
                    // interpolate from `from` alone.
                    const T value = ProcessingMethod(GoToMethod(from, to, p), GoToMethod(initialfromForProcessing, to, p));
                    if (executeThis) executeThis(value);
                    t += FrameTime(unscaledTime);
                    // Receives the eased progress that was just written, not the one for the time
                    // already advanced above.
                    if (EveryFrameAction) EveryFrameAction(p);
                    co_await engine::NextFrame();
                }
            } else if (LoopCount == 0) {
                for (;;) {  // ends only when stopped
                    const float p = Eased(myEasingMethod, ProcessLooping(loopType, t / inTime));
                    if (executeThis) executeThis(GoToMethod(from, to, p));
                    t += FrameTime(unscaledTime);
                    if (EveryFrameAction) EveryFrameAction(p);
                    co_await engine::NextFrame();
                }
            } else {
                // The count stretches the total time, not the single pass: inTime 2 with LoopCount
                // 3 runs until t passes 6, while t / inTime still grows by 1 per pass for
                // ProcessLooping to fold.
                while (t <= inTime * static_cast<float>(LoopCount)) {
                    const float p = Eased(myEasingMethod, ProcessLooping(loopType, t / inTime));
                    if (executeThis) executeThis(GoToMethod(from, to, p));
                    t += FrameTime(unscaledTime);
                    if (EveryFrameAction) EveryFrameAction(p);
                    co_await engine::NextFrame();
                }
            }
        }
        // Comes before the final write, so an action that reads the animated value sees the last
        // timed one, and whatever it sets on the same target is overwritten below.
        if (EndAction) EndAction();
    }
    // The final write lands exactly on the value the loop count ends at.
    const float last = Eased(myEasingMethod, ProcessLooping(loopType, GetFinalProgressFromLoopCount(LoopCount)));
    // The easing applies here too, so the resting value depends on what it returns for the final
    // progress. This write also happens when from and to were equal and the block above was
    // skipped.
    if (executeThis) executeThis(GoToMethod(from, to, last));
    if (EveryFrameAction) EveryFrameAction(last);
    // Even the path that was already at its target suspends here once, which keeps an endless list
    // of such animations from spinning within one frame.
    co_await engine::NextFrame();
}

// The template body lives in this source file, so other files can link only to the types
// instantiated here. A new value type needs its own instantiation and must support the ==
// comparison used above.
template engine::Routine AnimationCoroutine::LerpValues<float>(
    float (*)(float, float), float, std::function<void(float)>, float, float, float (*)(float, float, float),
    std::function<float(float)>, float, LoopType, int, std::function<void(float)>, bool, bool,
    std::function<void()>, std::function<void()>, engine::Ref<engine::GameObject>);
template engine::Routine AnimationCoroutine::LerpValues<Vector3>(
    Vector3 (*)(Vector3, Vector3), Vector3, std::function<void(Vector3)>, Vector3, Vector3,
    Vector3 (*)(Vector3, Vector3, float), std::function<float(float)>, float, LoopType, int,
    std::function<void(float)>, bool, bool, std::function<void()>, std::function<void()>,
    engine::Ref<engine::GameObject>);
template engine::Routine AnimationCoroutine::LerpValues<Color>(
    Color (*)(Color, Color), Color, std::function<void(Color)>, Color, Color, Color (*)(Color, Color, float),
    std::function<float(float)>, float, LoopType, int, std::function<void(float)>, bool, bool,
    std::function<void()>, std::function<void()>, engine::Ref<engine::GameObject>);

engine::Routine AnimationCoroutine::Routine(std::function<void(float)> setter, float From, float To,
                                            std::function<float(float)> easing, float inTime, LoopType loopType,
                                            int LoopCount, std::function<void(float)> EveryFrameAction,
                                            bool unscaledTime, float initialStart,
                                            SpecialValueProcessingType processingType, bool RunAgainIfToValue,
                                            std::function<void()> endAction, std::function<void()> StartAction,
                                            engine::Ref<engine::GameObject> debugObject)
{
    // Any processing type other than AlwaysHigher falls back to KeepFirst, which makes
    // initialStart irrelevant.
    float (*processing)(float, float) =
        processingType == SpecialValueProcessingType::AlwaysHigher ? &HigherFloat : &KeepFirst<float>;
    // This overload is a plain function, not a coroutine: it returns the LerpValues routine
    // itself. The callables are moved into that routine's by-value parameters, so they stay alive
    // over the later frames after the caller has returned.
    return LerpValues<float>(processing, initialStart, std::move(setter), From, To, &LerpFloat, std::move(easing),
                             inTime, loopType, LoopCount, std::move(EveryFrameAction), unscaledTime,
                             RunAgainIfToValue, std::move(endAction), std::move(StartAction), std::move(debugObject));
}

engine::Routine AnimationCoroutine::Routine(std::function<void(Vector3)> setter, Vector3 From, Vector3 To,
                                            std::function<float(float)> easing, float inTime, LoopType loopType,
                                            int LoopCount, std::function<void(float)> EveryFrameAction,
                                            bool unscaledTime, Vector3 initialStart,
                                            SpecialValueProcessingType processingType, bool RunAgainIfToValue,
                                            std::function<void()> endAction, std::function<void()> StartAction,
                                            engine::Ref<engine::GameObject> debugObject)
{
    Vector3 (*processing)(Vector3, Vector3) =
        processingType == SpecialValueProcessingType::AlwaysHigher ? &HigherVector : &KeepFirst<Vector3>;
    return LerpValues<Vector3>(processing, initialStart, std::move(setter), From, To, &LerpVector,
                               std::move(easing), inTime, loopType, LoopCount, std::move(EveryFrameAction),
                               unscaledTime, RunAgainIfToValue, std::move(endAction), std::move(StartAction),
                               std::move(debugObject));
}

engine::Routine AnimationCoroutine::Routine(std::function<void(Color)> setter, Color From, Color To,
                                            std::function<float(float)> easing, float inTime, LoopType loopType,
                                            int LoopCount, std::function<void(float)> EveryFrameAction,
                                            bool unscaledTime, bool RunAgainIfToValue,
                                            std::function<void()> endAction, std::function<void()> StartAction,
                                            engine::Ref<engine::GameObject> debugObject)
{
    // LerpValues requires an initial start; From fills the slot and KeepFirst ignores the value
    // derived from it.
    return LerpValues<Color>(&KeepFirst<Color>, From, std::move(setter), From, To, &LerpColor, std::move(easing),
                             inTime, loopType, LoopCount, std::move(EveryFrameAction), unscaledTime,
                             RunAgainIfToValue, std::move(endAction), std::move(StartAction), std::move(debugObject));
}

float AnimationCoroutine::ProcessLooping(LoopType loopType, float currentTime, engine::GameObject* /*debugObject*/)
{
    switch (loopType) {
    // Keeps the fraction of the pass: 2.25 gives 0.25, and a whole number gives 0, the start of a
    // pass.
    case LoopType::Repeat: return std::clamp(currentTime - std::floor(currentTime), 0.0f, 1.0f);
    case LoopType::PingPong: {
        // One there-and-back trip spans two passes, so time is folded into 0 to 2 and mirrored
        // around 1. For 3.25, r is 1.25 and the result 0.75, on the way back.
        const float r = std::clamp(currentTime - 2.0f * std::floor(currentTime / 2.0f), 0.0f, 2.0f);
        return 1.0f - std::fabs(r - 1.0f);
    }
    // Once is returned unclamped; the clip loop keeps its input at or below 1 by stopping at
    // inTime.
    case LoopType::Once: break;
    }
    return currentTime;
}

float AnimationCoroutine::GetFinalProgressFromLoopCount(int loopCount)
{
    // The parity follows PingPong, where each pass is one direction: after 2 passes the value is
    // back at the start, after 3 it is at the target. The 0 test comes first because 0 is even too
    // but has to give 1.
    return (loopCount != 0 && loopCount % 2 == 0) ? 0.0f : 1.0f;
}

// ---- clips ---------------------------------------------------------------------

float AnimationCoroutine::AnimateClip(float LoopTime, const std::shared_ptr<AnimClipPlaybackProgress>& progress)
{
    if (!progress) return 0.0f;
    // Holds a clip time rather than a 0 to 1 fraction: a ClipLength of 2 at progress 0.5 stores 1.
    // PlayAnimationClip compares this field directly with ClipLength, so both must stay in the
    // same unit.
    progress->animTimeNormalized = progress->ClipLength * LoopTime;
    return progress->animTimeNormalized;
}

engine::Routine AnimationCoroutine::PlayAnimationClip(LoopType loopType, int LoopCount, engine::AnimationClipPtr clip,
                                                      engine::Ref<engine::GameObject> gameObject, float inTime,
                                                      std::shared_ptr<AnimClipPlaybackProgress> progress,
                                                      bool unscaledTime, std::function<void()> endAction)
{
    // None of the early exits in this routine calls endAction: not a missing clip or record, not a
    // finished record, not an object lost during play.
    if (!clip || !progress) co_return;
    // Played through once already: the record is rewound by ResetToStart.
    if (loopType == LoopType::Once && progress->ClipLength > 0.0f &&
        progress->animTimeNormalized >= progress->ClipLength)
        co_return;
    float t = 0.0f;
    if (inTime > 0.0f) {
        const bool endless = loopType != LoopType::Once && LoopCount == 0;
        // Once ignores LoopCount for its duration; a looping type multiplies it, so inTime 2 with
        // count 3 samples for 6.
        const float span = loopType == LoopType::Once ? inTime : inTime * static_cast<float>(LoopCount);
        while (endless || t <= span) {
            // Tested on each turn because the object may have gone while the routine was
            // suspended.
            if (!gameObject) co_return;
            const float pass = ProcessLooping(loopType, t / inTime);
            // AnimateClip stores the time it returns, so the record matches the pose being
            // sampled.
            clip->SampleAnimation(gameObject.get(), AnimateClip(pass, progress));
            t += FrameTime(unscaledTime);
            co_await engine::NextFrame();
        }
    }
    // Needed again here: the loop may have ended after a suspension, or may have been skipped for
    // lack of a duration.
    if (!gameObject) co_return;
    const float last = ProcessLooping(loopType, GetFinalProgressFromLoopCount(LoopCount));
    // When the final progress is 1 for a Once play, this stores the full ClipLength, which is what
    // makes the next Once play end at once until the record is rewound.
    clip->SampleAnimation(gameObject.get(), AnimateClip(last, progress));
    // Unlike LerpValues, the end action here runs after the final state has been applied.
    if (endAction) endAction();
    co_await engine::NextFrame();
}

// ---- runners -------------------------------------------------------------------

engine::Routine AnimationCoroutine::CheckIfRunning(engine::Routine routine,
                                                   std::shared_ptr<RunningRoutineList> newRoutineList)
{
    // Has to be built before the await; an entry made after it would count the routine only once
    // it had ended.
    RunningEntry entry(newRoutineList);
    co_await routine;
}

engine::Routine AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(engine::Ref<engine::Component> host,
                                                                       bool unscaledTime, float WaitInBetween,
                                                                       std::vector<engine::Routine> routines)
{
    // Each call has its own count, so overlapping runs on one host do not wait for each other.
    auto running = std::make_shared<RunningRoutineList>();
    for (auto& routine : routines) {
        // Checked before each start because the wait below may have suspended this runner; the
        // remaining routines are then dropped.
        if (!HostUsable(host)) co_return;
        // The routines are moved out of the vector, so this overload can play them only once. The
        // list overload below can repeat because it calls Run() for a new routine on every pass.
        host->StartRoutine(CheckIfRunning(std::move(routine), running));
        if (WaitInBetween != 0.0f) {
            if (unscaledTime)
                co_await engine::RealSeconds(WaitInBetween);
            else
                co_await engine::Seconds(WaitInBetween);
        }
    }
    while (!running->empty()) co_await engine::NextFrame();
}

engine::Routine AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(
    engine::Ref<engine::Component> host, std::vector<std::shared_ptr<Animate>> myAnimateList, LoopType loopType,
    int LoopCount, bool unscaledTime, float WaitInBetween, std::function<void()> endAction)
{
    const bool endless = loopType != LoopType::Once && LoopCount == 0;
    // An endless run keeps pass at 0, so PassBegins stays true and the counter cannot overflow.
    for (int pass = 0; PassBegins(loopType, LoopCount, pass); pass += endless ? 0 : 1) {
        const int64_t passFrame = engine::Time::frameCount();
        auto running = std::make_shared<RunningRoutineList>();
        for (const auto& member : myAnimateList) {
            // A deactivated host has stopped its members; nothing more can start there.
            if (!HostUsable(host)) co_return;
            // A null member starts nothing, yet the wait below still applies to its place in the
            // list.
            if (member) host->StartRoutine(CheckIfRunning(member->Run(), running));
            if (WaitInBetween != 0.0f) {
                if (unscaledTime)
                    co_await engine::RealSeconds(WaitInBetween);
                else
                    co_await engine::Seconds(WaitInBetween);
            }
        }
        while (!running->empty()) co_await engine::NextFrame();
        // Stopped members leave the count just as finished ones do, so a deactivated host looks
        // like a completed pass. Without this test the next pass or the end action would follow.
        if (!HostUsable(host)) co_return;
        // An endless list whose pass took no frame would spin here for ever.
        if (endless && engine::Time::frameCount() == passFrame) break;
    }
    // Reached after the last pass or after the break above, but not when the host became unusable.
    if (endAction) endAction();
}

// Takes no host, because the members are awaited inside this routine instead of being started on a
// component.
engine::Routine AnimationCoroutine::runCoroutinesOneAfterOther(std::vector<std::shared_ptr<Animate>> myAnimateList,
                                                               LoopType loopType, int LoopCount,
                                                               std::function<void()> endAction)
{
    const bool endless = loopType != LoopType::Once && LoopCount == 0;
    for (int pass = 0; PassBegins(loopType, LoopCount, pass); pass += endless ? 0 : 1) {
        const int64_t passFrame = engine::Time::frameCount();
        for (const auto& member : myAnimateList) {
            if (!member) continue;
            // The local keeps the member's routine alive in this frame until the await completes.
            engine::Routine step = member->Run();
            co_await step;
        }
        // An endless list that is empty or holds only null members never suspends, so the
        // unchanged frame number is the way out.
        if (endless && engine::Time::frameCount() == passFrame) break;
    }
    if (endAction) endAction();
}

engine::Routine AnimationCoroutine::runCoroutinesOneByOneWaitToFinish(engine::Ref<engine::Component> /*host*/,
                                                                      bool unscaledTime, float WaitInBetween,
                                                                      std::function<void()> FinishAction,
                                                                      std::vector<engine::Routine> routines)
{
    for (auto& routine : routines) {
        // The by-value vector owns the routines for the whole run, so they can be awaited in
        // place.
        co_await routine;
        if (WaitInBetween != 0.0f) {
            if (unscaledTime)
                co_await engine::RealSeconds(WaitInBetween);
            else
                co_await engine::Seconds(WaitInBetween);
        }
    }
    // Also runs for an empty list. With a wait of 0.5 it comes 0.5 seconds after the last routine
    // ended, not directly after it.
    if (FinishAction) FinishAction();
}

// ---- helpers -------------------------------------------------------------------

template <typename T>
engine::Routine AnimationCoroutine::LerpValuesBasic(std::function<void(T)> executeThis, T from, T to,
                                                    std::function<T(T, T, float)> GoToMethod, float inTime,
                                                    std::function<void(float)> EveryFrameAction)
{
    float t = 0.0f;
    if (inTime > 0.0f) {
        while (t <= inTime) {
            // Time advances before the write, so `from` itself is not written first. With inTime 1
            // and frames of 0.4 the progress values are 0.4, 0.8 and 1.2.
            t += engine::Time::unscaledDeltaTime();
            const float p = t / inTime;
            if (executeThis && GoToMethod) executeThis(GoToMethod(from, to, p));
            if (EveryFrameAction) EveryFrameAction(p);
            co_await engine::NextFrame();
        }
    }
    // Brings the value back to the exact target after a last step beyond 1. EveryFrameAction is
    // not called for this write.
    if (executeThis) executeThis(to);
    co_await engine::NextFrame();
}

template engine::Routine AnimationCoroutine::LerpValuesBasic<float>(std::function<void(float)>, float, float,
                                                                    std::function<float(float, float, float)>,
                                                                    float, std::function<void(float)>);
template engine::Routine AnimationCoroutine::LerpValuesBasic<Vector3>(std::function<void(Vector3)>, Vector3,
                                                                      Vector3,
                                                                      std::function<Vector3(Vector3, Vector3, float)>,
                                                                      float, std::function<void(float)>);
template engine::Routine AnimationCoroutine::LerpValuesBasic<Color>(std::function<void(Color)>, Color, Color,
                                                                    std::function<Color(Color, Color, float)>,
                                                                    float, std::function<void(float)>);
