/*
 * Animates the floating face and the speech bubble and works out the bubble's layout. Initialize
 * scales both to nothing; SetText then caps the text's width and calls LayOut, and PopText scales
 * the body up. The bubble's own face is a placeholder: UI_TutorialFace::ShowHideFace flies the
 * separate floating face to its position and size. FinishTalk and FinishFace shrink body and face
 * to nothing but destroy neither, so both can be shown again.
 */
#include "game/tutorial/UI_TutorialTextBubbleController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/core/audio/SoundManager.h"

using engine::Ref;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kGap = 14;  // between the face and the body
} // namespace

void UI_TutorialFace::Initialize()
{
    if (FaceRectTransform) FaceRectTransform->SetLocalScale(Vector3::zero());
}

void UI_TutorialFace::setFaceSprite(std::shared_ptr<const engine::Sprite> sprite)
{
    if (faceImage) faceImage->SetSprite(std::move(sprite));
}

void UI_TutorialFace::setSize(float Size)
{
    if (FaceRectTransform) FaceRectTransform->SetSizeDelta(Vector2(Size, Size));
}

Routine UI_TutorialFace::ShowHideFace(Ref<UI_TutorialTextBubbleController> textBubbleController)
{
    if (!FaceRectTransform || !textBubbleController || !textBubbleController->uiFace ||
        !textBubbleController->uiFace->FaceRectTransform)
        co_return;
    // Position and size are read once, before the flight begins, so the bubble has to be laid out
    // by then; a later LayOut does not redirect the face.
    engine::RectTransform* place = textBubbleController->uiFace->FaceRectTransform.get();
    const Vector2 size = place->sizeDelta();
    auto move = AnimateRectTransformExtensions::AnimatePosition(FaceRectTransform.get(), ShowFaceTime, place->position());
    auto grow = AnimateRectTransformExtensions::AnimateRectSize(FaceRectTransform.get(), ShowFaceTime,
                                                                Vector3(size.x, size.y, 0));
    auto scale = AnimateRectTransformExtensions::AnimateLocalScale(FaceRectTransform.get(), ShowFaceTime, Vector3::one());
    for (auto* anim : {move.get(), grow.get(), scale.get()}) {
        anim->withUnscaledDeltaTime(true);
        anim->Ease(Ease::Out, With::Back);
    }
    // Hung on just one of the three animations, so the sound plays once.
    scale->AddStartAction([] { SoundManager::Play(SoundFxTypes::OpenClosePanel, 0); });
    engine::RoutineHandle a = StartRoutine(move->Run());
    engine::RoutineHandle b = StartRoutine(grow->Run());
    engine::RoutineHandle c = StartRoutine(scale->Run());
    // The three animations are locals of this routine; waiting for each keeps them alive until the
    // last has ended.
    co_await a;
    co_await b;
    co_await c;
}

Routine UI_TutorialFace::FinishFace()
{
    if (!FaceRectTransform) co_return;
    auto shrink = AnimateRectTransformExtensions::AnimateLocalScale(FaceRectTransform.get(), FinishFaceTime, Vector3::zero());
    shrink->withUnscaledDeltaTime(true);
    shrink->Ease(Ease::In, With::Back);
    co_await shrink->Run();
}

Routine UI_TutorialFace::MoveToPosition()
{
    if (!FaceRectTransform || !positonRect) co_return;
    auto move = AnimateRectTransformExtensions::AnimatePosition(FaceRectTransform.get(), 0.5f, positonRect->position());
    move->withUnscaledDeltaTime(true);
    co_await move->Run();
}

float UI_TutorialTextBubbleMinMaxSize::GetPrefferedWidth() const { return BubbleText ? BubbleText->preferredWidth() : 0; }

void UI_TutorialTextBubbleMinMaxSize::SetMaxSize(float FaceWidth, float MaxWidth)
{
    if (!layoutElement) return;
    const float cap = MaxWidth - FaceWidth;
    // With a MaxWidth of 600 and a FaceWidth of 148 the cap is 452: a text that wants more is held
    // to 452 and has to wrap.
    if (GetPrefferedWidth() > cap) layoutElement->SetPreferredWidth(cap);
}

void UI_TutorialTextBubbleController::Initialize()
{
    if (FaceParrent) FaceParrent->SetLocalScale(Vector3::zero());
    if (BubbleTextParent) BubbleTextParent->SetLocalScale(Vector3::zero());
}

float UI_TutorialTextBubbleController::FaceWidth(FaceSizeEnum FaceSize) const
{
    switch (FaceSize) {
    case FaceSizeEnum::Small: return small;
    case FaceSizeEnum::Middle: return middle;
    case FaceSizeEnum::Big: return big;
    }
    return middle;
}

void UI_TutorialTextBubbleController::SetFace(std::shared_ptr<const engine::Sprite> face, FaceSizeEnum FaceSize,
                                              bool resize)
{
    if (!uiFace) return;
    uiFace->setFaceSprite(std::move(face));
    // Without resize the placeholder keeps its side. LayOut reads that side, so a new size belongs
    // before SetText.
    if (resize) uiFace->setSize(FaceWidth(FaceSize));
}

void UI_TutorialTextBubbleController::SetText(FaceSizeEnum FaceSize, std::function<void(engine::Text*)> callback)
{
    const float fontSize = FaceSize == FaceSizeEnum::Small ? FontSmall : FaceSize == FaceSizeEnum::Big ? FontBig : FontMiddle;
    // Font size and text callback go in before the cap is measured, because the preferred width
    // depends on them.
    if (BubbleMaxWidth && BubbleMaxWidth->BubbleText) BubbleMaxWidth->BubbleText->SetFontSize(fontSize);
    if (LocalizedInRuntime) LocalizedInRuntime->Initialize(std::move(callback));
    // The cap counts the body's padding as part of the text's room.
    if (BubbleMaxWidth) BubbleMaxWidth->SetMaxSize(FaceWidth(FaceSize) + 2 * padding, maxBubbleWidth);
    LayOut();
}

void UI_TutorialTextBubbleController::LayOut()
{
    if (!BubbleMaxWidth || !BubbleMaxWidth->BubbleText || !BubbleTextParent) return;
    engine::Text* text = BubbleMaxWidth->BubbleText.get();
    engine::RectTransform* textRect = text->rectTransform();
    // A negative value counts as no cap, and the text's own width is used with at least one unit
    // to spare: 120.3 becomes 122.
    const float capped = BubbleMaxWidth->layoutElement ? BubbleMaxWidth->layoutElement->preferredWidth() : -1;
    const float width = capped >= 0 ? capped : std::ceil(text->preferredWidth()) + 1;
    // The width goes in first because the preferred height of a wrapped text depends on it.
    textRect->SetSizeDelta(Vector2(width, textRect->sizeDelta().y));
    const float height = std::ceil(text->preferredHeight()) + 1;
    textRect->SetSizeDelta(Vector2(width, height));
    const float faceSide = uiFace && uiFace->FaceRectTransform ? uiFace->FaceRectTransform->sizeDelta().x : middle;
    // The body is at least 80 percent as high as the face: beside a face of 100, one short line
    // still gets a body of 80 or more.
    BubbleTextParent->SetSizeDelta(Vector2(width + 2 * padding, std::max(height + 2 * padding, faceSide * 0.8f)));
    // The face at the left edge of the widest bubble, the body right after it.
    const float left = -maxBubbleWidth / 2;
    // For a widest bubble of 600 and a face of 100, left is -300, the face parent goes to -250 and
    // the body to -186.
    if (FaceParrent) FaceParrent->SetAnchoredPosition(Vector2(left + faceSide / 2, 0));
    BubbleTextParent->SetAnchoredPosition(Vector2(left + faceSide + kGap, 0));
}

bool UI_TutorialTextBubbleController::Talking() const
{
    // Judged by scale alone: a body waiting for its pop at zero scale does not count, while one
    // that is shrinking does until it is nearly gone.
    return BubbleTextParent && BubbleTextParent->localScale().x > 0.001f;
}

Routine UI_TutorialTextBubbleController::ShowHideFace()
{
    Ref<UI_TutorialTextBubbleController> self(this);
    co_await engine::NextFrame();
    if (!self) co_return;
    // Only the layout is redone here, no scale is touched. The wait after it lets the caller go on
    // a frame later, with the new positions in place.
    self->LayOut();
    co_await engine::NextFrame();
}

Routine UI_TutorialTextBubbleController::PopText(float waitTime)
{
    Ref<UI_TutorialTextBubbleController> self(this);
    if (waitTime != 0) co_await engine::Seconds(waitTime);
    // The bubble may have gone during the wait, in which case no sound plays either.
    if (!self || !self->BubbleTextParent) co_return;
    SoundManager::Play(SoundFxTypes::BubbleSound, 0);
    auto pop = AnimateRectTransformExtensions::AnimateLocalScale(self->BubbleTextParent.get(), self->PopInTime, Vector3::one());
    pop->withUnscaledDeltaTime(true);
    pop->Ease(self->PopAnimCurve);
    pop->ValueProcessing(Vector3::zero(), SpecialValueProcessingType::AlwaysHigher);
    pop->RunIfInTo(true);
    co_await pop->Run();
}

Routine UI_TutorialTextBubbleController::FinishTalk()
{
    if (!BubbleTextParent) co_return;
    auto shrink = AnimateRectTransformExtensions::AnimateLocalScale(BubbleTextParent.get(), FinishTalkTime, Vector3::zero());
    shrink->withUnscaledDeltaTime(true);
    shrink->Ease(Ease::In, With::Back);
    co_await shrink->Run();
}
