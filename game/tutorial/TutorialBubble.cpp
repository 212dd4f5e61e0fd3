/*
 * Fills the scene's bubble and face from this step's settings, then plays their animations one
 * after the other and pops the text. After the text, Run either finishes at once, leaving the
 * bubble up, or binds a tap on the whole-screen button. The bubble and face are reached through
 * TutorialStarterParent, so Finish looks them up again, and a focus-click can end them later
 * through FinishFromFocusFinish. FillCustomData has to come before Run for its argument to appear
 * in the text.
 */
#include "game/tutorial/TutorialBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/core/TextFormat.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/tutorial/TutorialFocus.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/UI_TutorialController.h"

using engine::Ref;
using engine::Routine;

namespace {
std::shared_ptr<const engine::Sprite> FaceSprite(TutorialFaces face)
{
    PernamentScene* hub = PernamentScene::instance;
    TutorialManager* manager = hub ? hub->tutorialManager.get() : nullptr;
    if (!manager) return nullptr;
    // The enum's number is the index into the manager's face list, where 0 is the guide and the
    // cities' bosses follow the authored faces.
    const int index = static_cast<int>(face);
    if (std::shared_ptr<const engine::Sprite> sprite = engine::SpriteCache::Load(manager->TutorialFace(index)))
        return sprite;
    // A face the list lacks, or whose picture cannot be read, is the guide's.
    engine::Log::Warning(engine::Log::Str("Tutorial face ", index, " is missing; the guide talks instead"));
    return engine::SpriteCache::Load(manager->TutorialFace(0));
}
} // namespace

// Without a localisation manager or settings the base text is empty. With no run-time data the
// text is returned unformatted, so a "{0}" in it stays as written; with the argument "Ann", "Hello
// {0}" becomes "Hello Ann".
std::string TutorialBubble::Composed() const
{
    const LocalizationManager* texts = LocalizationManager::Instance;
    const std::string own = texts && LocalizationSettings ? texts->GetEnumText(LocalizationSettings->LocalizationEnums()) : "";
    if (!AddedExternalLocalization) return own;
    // Tolerant formatting: a stray brace in a text file shows as written.
    return FormatText(own, {AddedExternalLocalization->PlaceholderText()});
}

void TutorialBubble::UpdateLocalizedTextAction(engine::Text* text) const
{
    if (text) text->SetText(Composed());
}

void TutorialBubble::FillCustomData(TutorialCustomDataWhatToFill DataType, const TutorialCustomDataValue& CustomData)
{
    using Kind = TutorialCustomDataWhatToFill;
    // Each branch replaces the stored argument, even when DataAs finds the wrong type. An empty
    // argument then takes its place, so a name from an earlier fill cannot turn up in this text.
    if (DataType == Kind::TextBubbleStringData) {
        const auto* text = DataAs<std::string>(DataType, CustomData);
        AddedExternalLocalization.emplace(DataType, nullptr, text ? *text : std::string());
    } else if (DataType == Kind::TextBubbleLocalisedData) {
        const auto* key = DataAs<std::shared_ptr<LocalizationEnumClass>>(DataType, CustomData);
        AddedExternalLocalization.emplace(DataType, key ? *key : nullptr, std::string());
    } else {
        AddedExternalLocalization.emplace(DataType, nullptr, std::string());
    }
}

Routine TutorialBubble::Run()
{
    Ref<TutorialBubble> self(this);
    TutorialStarterParent* parent = TutorialStarterParent::instance;
    UI_TutorialController* overlay = TutorialFocus::CurrentOverlay();
    // Drops whatever earlier steps left on the whole-screen button, so a tap during the animations
    // below does not set it off. This step binds its own listener after the text has popped.
    if (overlay && overlay->WholeScreneButton) overlay->WholeScreneButton->onClick.RemoveAllListeners();
    if (!parent) {
        engine::Log::Warning(engine::Log::Str("Tutorial bubble ", gameObject()->name, ": the scene has no tutorial parent"));
        FinishPartTutorial();
        co_return;
    }
    parent->CreateTextBubbleTutorialController(bubblePosition, true);
    parent->CreateTextBubbleTutorialController(bubblePosition, false);
    Ref<UI_TutorialTextBubbleController> bubble = parent->BubbleController;
    Ref<UI_TutorialFace> face = parent->TutorialFace;
    if (!bubble || !face) {
        FinishPartTutorial();
        co_return;
    }
    // The position's parent lays the bubble out at its place.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bubble->transform())) rect->SetAnchoredPosition({0, 0});
    const std::shared_ptr<const engine::Sprite> sprite = FaceSprite(tutorialFace);
    bubble->SetFace(sprite, FaceSize, true);
    face->setFaceSprite(sprite);
    // The callback holds a Ref and tests it, since the bubble may ask for its text after this
    // step's object has gone.
    bubble->SetText(FaceSize, [self](engine::Text* text) {
        if (self) self->UpdateLocalizedTextAction(text);
    });
    engine::Log::Info(engine::Log::Str("Tutorial bubble says: ", Composed()));

    co_await bubble->ShowHideFace();
    if (!self || !face || !bubble) co_return;
    co_await face->ShowHideFace(bubble);
    if (!self || !bubble) co_return;
    co_await bubble->PopText(0);
    if (!self) co_return;
    // Finished here means that the lesson may move on: Finish sees FinishBubble false and leaves
    // the bubble up, until a focus-click sets the flag and calls FinishFromFocusFinish.
    if (!self->FinishBubble) {
        self->FinishPartTutorial();  // left talking
        co_return;
    }
    // Fetched again rather than reusing the pointer from the start, as the overlay may have been
    // replaced or removed during the animations.
    if (UI_TutorialController* now = TutorialFocus::CurrentOverlay()) {
        self->FinishOnTap(now->WholeScreneButton.get());
        now->SetInteractable(true);
    } else {
        self->FinishPartTutorial();  // nothing to tap: a lesson never holds the game
    }
}

Routine TutorialBubble::Finish()
{
    Ref<TutorialBubble> self(this);
    TutorialStarterParent* parent = TutorialStarterParent::instance;
    if (!parent) co_return;
    Ref<UI_TutorialTextBubbleController> bubble = parent->BubbleController;
    Ref<UI_TutorialFace> face = parent->TutorialFace;
    // The overlay stops taking taps before the closing animation starts, and the bubble's talk
    // ends before the face is sent off. The two flags are independent: FinishFace alone removes
    // the face and leaves the bubble.
    if (FinishBubble) {
        if (UI_TutorialController* overlay = TutorialFocus::CurrentOverlay()) overlay->SetInteractable(false);
        if (bubble) co_await bubble->FinishTalk();
    }
    if (self && self->FinishFace && face) co_await face->FinishFace();
}

Routine TutorialBubble::FinishFromFocusFinish() { co_await Finish(); }
