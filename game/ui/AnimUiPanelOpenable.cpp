/*
 * Runs scale and alpha animations picked by the Scaling and Alpha flags, each also needing its own
 * reference. The enable and start handlers can reset the piece to nothing, and PlayIn relies on
 * this to begin from zero. Opening runs the chosen animations together, while closing runs them in
 * turn and can deactivate the object at the end. Pop works on the scale alone and ignores both
 * flags.
 */
#include "game/ui/AnimUiPanelOpenable.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/animation/AnimationCoroutine.h"
#include "game/core/audio/SoundManager.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::Vector3;

void AnimUiPanelOpenable::ResetScaleToZero()
{
    if (PanelRect) PanelRect->SetLocalScale(Vector3::zero());
}

void AnimUiPanelOpenable::ResetAlphaToZero()
{
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

// Touches only the properties the flags select, so a piece that merely fades keeps its scale. The
// two public resets do not look at the flags.
void AnimUiPanelOpenable::ResetToZero()
{
    if (Scaling) ResetScaleToZero();
    if (Alpha) ResetAlphaToZero();
}

void AnimUiPanelOpenable::Start()
{
    if (ResetToZeroOnStart) ResetToZero();
}

void AnimUiPanelOpenable::OnEnable()
{
    if (ResetToZeroOnEnabled) ResetToZero();
}

RoutineHandle AnimUiPanelOpenable::PlayIn(Routine AddAnimAfterPlayIn)
{
    // Activating first lets the enable handler reset an inactive piece to nothing.
    if (AutoEnableDisableObject) gameObject()->SetActive(true);
    // The follow-up routine is moved along, so the open routine owns it until it has played.
    return StartRoutine(OpenRoutine(std::move(AddAnimAfterPlayIn)));
}

RoutineHandle AnimUiPanelOpenable::PlayOut() { return StartRoutine(CloseRoutine()); }

RoutineHandle AnimUiPanelOpenable::Pop(bool withSound) { return StartRoutine(PopRoutine(withSound)); }

Routine AnimUiPanelOpenable::OpenRoutine(Routine AddAnimAfterPlayIn)
{
    std::vector<std::shared_ptr<Animate>> list;
    if (Scaling && PanelRect) {
        auto grow = AnimateRectTransformExtensions::AnimateLocalScale(PanelRect.get(), openTime, Vector3::one());
        grow->Ease(Ease::Out, With::Back);
        list.push_back(grow);
    }
    if (Alpha && canvasGroup) {
        auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(canvasGroup.get(), openTime, 1.0f);
        fade->Ease(Ease::Out, With::Back);
        list.push_back(fade);
    }
    if (!list.empty()) {
        // Both animations share openTime, so with the defaults a piece that scales and fades is
        // open after about 0.5 seconds.
        Routine together = AnimationCoroutine::runCoroutinesAllAtOnceWaitToFinish(
            engine::Ref<engine::Component>(this), list, LoopType::Once, 0, false, 0.0f);
        co_await together;
    }
    // Also reached when nothing was animated, so the follow-up still plays. The default argument
    // is an empty routine and is skipped.
    if (AddAnimAfterPlayIn.valid()) co_await AddAnimAfterPlayIn;
}

Routine AnimUiPanelOpenable::CloseRoutine()
{
    // The shrink ends before the fade begins: with both flags set and the default closeTime,
    // closing takes about one second, twice as long as opening.
    if (Scaling && PanelRect) {
        auto shrink = AnimateRectTransformExtensions::AnimateLocalScale(PanelRect.get(), closeTime, Vector3::zero());
        shrink->Ease(Ease::In, With::Back);
        Routine r = shrink->Run();
        co_await r;
    }
    if (Alpha && canvasGroup) {
        auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(canvasGroup.get(), closeTime, 0.0f);
        fade->Ease(Ease::In, With::Back);
        Routine r = fade->Run();
        co_await r;
    }
    // Comes last so that the object stays active while its animations run.
    if (AutoEnableDisableObject) gameObject()->SetActive(false);
}

Routine AnimUiPanelOpenable::PopRoutine(bool withSound)
{
    // The sound does not depend on the rectangle: a piece without one is still heard.
    if (withSound && SoundManager::instance) SoundManager::instance->PlayAudio(SoundFxTypes::PopSound, 1.0f);
    if (!PanelRect) co_return;
    auto pop = AnimateRectTransformExtensions::AnimateLocalScale(PanelRect.get(), popTime, Vector3::one());
    pop->ValueProcessing(Vector3::zero(), SpecialValueProcessingType::AlwaysHigher);
    pop->Ease(Ease::Out, With::Back).RunIfInTo(true);
    Routine r = pop->Run();
    co_await r;
}
