/*
 * Shows one character in a seat and keeps the seat's highlight. Initialize clears the highlight
 * and fills in portrait and name, SelectMe pops the highlight up, and ResetSelection hides it at
 * once; the last two share one coroutine handle.
 */
#include "game/garage/UI_Person.h"

#include "engine/core/GameObject.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/garage/BiddingShared.h"
#include "game/garage/CharacterPortraits.h"

using engine::Vector3;

engine::RectTransform* UI_Person::Seat() const
{
    if (ParentRect) return ParentRect.get();
    return dynamic_cast<engine::RectTransform*>(gameObject()->transform());
}

void UI_Person::Initialize(const CharacterSO* character)
{
    ResetSelection();
    shown_ = character;
    // A null character clears the highlight and shown_, but leaves the portrait and name as they
    // were.
    if (!character) return;
    gender = character->Gender;
    if (CharacterImage) CharacterImage->SetSprite(CharacterPortrait(*character));
    if (NameLabel) NameLabel->SetText(bidding::BalancedRichText(ShownNameOrCharacters()));
}

std::string UI_Person::ShownNameOrCharacters() const
{
    if (!ShownName.empty()) return ShownName;
    return shown_ ? shown_->CharacterName : std::string();
}

void UI_Person::ResetSelection()
{
    selected_ = false;
    // A pop still running would scale the highlight up again after it is zeroed.
    StopRoutine(SelectingCoroutine);
    if (RectSelection) RectSelection->SetLocalScale(Vector3::zero());
}

void UI_Person::SelectMe()
{
    // Set before the checks, so Selected() is true even for a seat that cannot animate its
    // highlight.
    selected_ = true;
    if (!RectSelection || !gameObject()->activeInHierarchy()) return;
    StopRoutine(SelectingCoroutine);
    SelectingCoroutine = StartRoutine(Select());
}

engine::Routine UI_Person::Select()
{
    std::shared_ptr<AnimateVector> pop = AnimateTransformExtensions::AnimateLocalScale(RectSelection.get(), 0.5f, Vector3::one());
    pop->Ease(Ease::Out, With::Back);
    co_await pop->Run();
}
