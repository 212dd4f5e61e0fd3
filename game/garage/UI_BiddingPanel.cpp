/*
 * Runs the bar of bidding buttons: collects their rects in a fixed order, starts them at zero
 * scale, pops in the ones the current lesson allows and shrinks them away again. The index into
 * ButtonList ties these steps together, so the list must be filled before anything animates; the
 * animating methods fill it themselves when Start has not yet done so.
 */
#include "game/garage/UI_BiddingPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/animation/AnimateList.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/garage/BiddingShared.h"
#include "game/core/audio/SoundManager.h"
#include "game/storage/GarageFeedback.h"

using engine::Ref;
using engine::Routine;
using engine::Vector3;

namespace {

engine::RectTransform* RectOf(const Ref<engine::Button>& button)
{
    return button ? dynamic_cast<engine::RectTransform*>(button->gameObject()->transform()) : nullptr;
}

} // namespace

std::function<BiddingBarLesson()> UI_BiddingPanel::LessonHook;

void UI_BiddingPanel::Start() { FillButtonList(); }

void UI_BiddingPanel::FillButtonList()
{
    filled_ = true;
    ButtonList.clear();
    // The order here is the index that PopIn and the lesson lists use. A missing button still
    // takes its place as a null entry: without X_Ray, Bid stays at 4.
    for (const Ref<engine::Button>* b : {&Pass, &CalculatePrice, &X_Ray, &KickOut, &Bid}) {
        engine::RectTransform* rect = RectOf(*b);
        ButtonList.emplace_back(rect);
        // Zero scale keeps the button out of sight until its pop. Filling the list again also
        // collapses buttons that are already on screen.
        if (rect) rect->SetLocalScale(Vector3::zero());
    }
}

void UI_BiddingPanel::EnablePassButtonInteractbility(bool on)
{
    if (Pass) Pass->SetInteractable(on);
}

void UI_BiddingPanel::EnableBidButtonInteractbility(bool on)
{
    if (Bid) Bid->SetInteractable(on);
}

void UI_BiddingPanel::ButtonBidPressed(std::function<void()> action)
{
    if (!Bid) return;
    Bid->onClick.RemoveAllListeners();
    Bid->onClick.AddListener(std::move(action));
}

void UI_BiddingPanel::ButtonPassPressed(std::function<void()> action)
{
    if (!Pass) return;
    Pass->onClick.RemoveAllListeners();
    Pass->onClick.AddListener(std::move(action));
    // Clearing the listeners removed the goodbye sound too, so it is hung on again behind each new
    // action.
    Pass->onClick.AddListener([this] { PlayGoodByeSound(); });
}

void UI_BiddingPanel::PlayGoodByeSound()
{
    const bool female = garage::SavedPlayerGender() == CharacterGender::Female;
    SoundManager::Play(female ? SoundFxTypes::WomenMe_leaving : SoundFxTypes::MenMe_leaving, 1.0f);
}

// Expects a filled list and an index from 0 to 4. A missing button gives null, which the callers
// test before they use the animation.
std::shared_ptr<Animate> UI_BiddingPanel::PopIn(int index)
{
    engine::RectTransform* rect = ButtonList[static_cast<size_t>(index)].get();
    if (!rect) return nullptr;
    std::shared_ptr<AnimateVector> pop = AnimateTransformExtensions::AnimateLocalScale(rect, 0.5f, Vector3::one());
    pop->Ease(Ease::Out, With::Back);
    pop->AddStartAction([] { SoundManager::Play(SoundFxTypes::BubbleSound, 0); });
    return pop;
}

std::vector<std::shared_ptr<Animate>> UI_BiddingPanel::AddButtonsByTutorial()
{
    if (!filled_) FillButtonList();
    std::vector<int> shown;
    const BiddingBarLesson lesson = LessonHook ? LessonHook() : BiddingBarLesson{};
    // This lesson wins when both flags are set, and shows Bid alone.
    if (lesson.BiddingIntroduction) {
        shown = {4};
    } else if (lesson.PowerUpsIntroduction) {
        // The buy-more buttons of the power-ups belong to their own controllers.
        const int unit = lesson.StorageIndex;
        // The bar grows with the unit: 0 shows CalculatePrice and Bid, 1 adds X_Ray, and any other
        // number shows all five buttons.
        if (unit == 0) shown = {1, 4};
        else if (unit == 1) shown = {1, 2, 4};
        else shown = {0, 1, 2, 3, 4};
    } else {
        shown = {0, 1, 2, 3, 4};
    }
    std::vector<std::shared_ptr<Animate>> pops;
    for (int index : shown)
        if (std::shared_ptr<Animate> pop = PopIn(index)) pops.push_back(pop);
    return pops;
}

Routine UI_BiddingPanel::AnimInPlay()
{
    auto list = std::make_shared<AnimateList>(this, ListPlaybackType::RunAtOnce, AddButtonsByTutorial());
    list->WaitInBetween(0.1f);
    co_await list->Run();
}

Routine UI_BiddingPanel::AnimOutPlay()
{
    if (!filled_) FillButtonList();
    std::vector<std::shared_ptr<Animate>> shrinks;
    // Goes through the whole list, not the lesson's selection, so a button popped in later by
    // ShowKickOutButton shrinks away as well.
    for (const Ref<engine::RectTransform>& rect : ButtonList) {
        if (!rect) continue;
        std::shared_ptr<AnimateVector> shrink = AnimateTransformExtensions::AnimateLocalScale(rect.get(), 0.5f, Vector3::zero());
        shrink->Ease(Ease::In, With::Back);
        shrink->AddStartAction([] { SoundManager::Play(SoundFxTypes::BubbleSound, 0); });
        shrinks.push_back(shrink);
    }
    auto list = std::make_shared<AnimateList>(this, ListPlaybackType::RunAtOnce, shrinks);
    list->WaitInBetween(0.1f);
    co_await list->Run();
}

Routine UI_BiddingPanel::ShowKickOutButton()
{
    if (!filled_) FillButtonList();
    std::shared_ptr<Animate> pop = PopIn(3);
    if (pop) co_await pop->Run();
}
