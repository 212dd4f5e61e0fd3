/*
 * Chains a canvas group fade and a staggered scaling of the listed rectangles into an opening and
 * a closing routine. OnEnable sets the hidden state that opening starts from and closing returns
 * to. Opening fades first and then scales, closing runs the other way round, and both leave the
 * scaling to Staggered. Empty references are skipped, so a panel without a canvas group still
 * scales its list.
 */
#include "game/ui/AnimUIPanelListOpenableBG.h"

#include <algorithm>
#include <memory>

#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/animation/AnimateList.h"
#include "game/animation/AnimateRectTransformExtensions.h"

using engine::Routine;
using engine::Vector3;

namespace {
constexpr float kStepTime = 0.5f;
// Shorter than a step, so neighbours overlap: three rectangles start at 0, 0.25 and 0.5 seconds,
// and the last ends at about 1.0.
constexpr float kStagger = 0.25f;
} // namespace

void AnimUIPanelListOpenableBG::OnEnable()
{
    if (myCanvasGroup) {
        myCanvasGroup->SetInteractable(true);
        myCanvasGroup->SetAlpha(0);
    }
    for (const auto& rect : PanelRectList)
        if (rect) rect->SetLocalScale(Vector3::zero());
}

engine::RoutineHandle AnimUIPanelListOpenableBG::PlayIn() { return StartRoutine(OpenRoutine()); }

engine::RoutineHandle AnimUIPanelListOpenableBG::PlayOut() { return StartRoutine(CloseRoutine()); }

Routine AnimUIPanelListOpenableBG::OpenRoutine()
{
    if (myCanvasGroup) {
        // Input stays off until the last rectangle has grown.
        myCanvasGroup->SetInteractable(false);
        auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(myCanvasGroup.get(), kStepTime, 1.0f);
        Routine r = fade->Run();
        co_await r;
    }
    Routine growing = Staggered(engine::Ref<AnimUIPanelListOpenableBG>(this), false);
    co_await growing;
    if (myCanvasGroup) myCanvasGroup->SetInteractable(true);
}

Routine AnimUIPanelListOpenableBG::CloseRoutine()
{
    Routine shrinking = Staggered(engine::Ref<AnimUIPanelListOpenableBG>(this), true);
    co_await shrinking;
    if (myCanvasGroup) {
        auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(myCanvasGroup.get(), kStepTime, 0.0f);
        Routine r = fade->Run();
        co_await r;
        myCanvasGroup->SetInteractable(true);
    }
}

// Growing runs in list order, shrinking in reverse; each member starts a
// stagger after the one before.
Routine AnimUIPanelListOpenableBG::Staggered(engine::Ref<AnimUIPanelListOpenableBG> self, bool shrink)
{
    std::vector<std::shared_ptr<Animate>> members;
    // A copy, because reversing the member list itself would flip the order of the next opening.
    std::vector<engine::Ref<engine::RectTransform>> order = self->PanelRectList;
    if (shrink) std::reverse(order.begin(), order.end());
    for (const auto& rect : order) {
        if (!rect) continue;
        auto scale = AnimateRectTransformExtensions::AnimateLocalScale(rect.get(), kStepTime,
                                                                       shrink ? Vector3::zero() : Vector3::one());
        scale->Ease(shrink ? Ease::In : Ease::Out, With::Back);
        members.push_back(scale);
    }
    co_await engine::NextFrame();
    // The component may have gone during the frame's wait, and the list below needs it as its
    // host.
    if (!self) co_return;
    AnimateList list(self.get(), ListPlaybackType::RunAtOnce, members);
    list.WaitInBetween(kStagger);
    Routine staggered = list.Run();
    co_await staggered;
}
