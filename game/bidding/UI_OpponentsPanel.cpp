/*
 * Shows the opponents on cards and holds the visit until start is pressed. Play switches the panel
 * on, lets Initialize fill the cards and shrink everything to nothing, and starts PlayAnimRoutine,
 * which pops up the panel, the cards and the button in turn. That routine then waits for
 * ButtonPressed, shrinks the panel, fades the background and switches the object off. The
 * selectable card builds on the plain one and adds scale animations, of which it keeps one running
 * at a time.
 */
#include "game/bidding/UI_OpponentsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animation/AnimateImageExtensions.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/Player.h"
#include "game/garage/BiddingShared.h"
#include "game/garage/CharacterPortraits.h"
#include "game/core/audio/SoundManager.h"
#include "game/storage/GarageFeedback.h"
#include "game/storage/GaragePhrasesGroup.h"

using engine::NextFrame;
using engine::Routine;
using engine::Vector3;

namespace {

// Finishes only when the animation does, so callers can await it to play steps one after another.
// The target is a raw pointer and has to live that long. With unscaled set, it runs on while game
// time stands still.
engine::Routine PopScale(engine::Transform* target, float seconds, float to, Ease ease, bool unscaled)
{
    std::shared_ptr<AnimateVector> scale = AnimateTransformExtensions::AnimateLocalScale(target, seconds, Vector3::one() * to);
    scale->Ease(ease, With::Back);
    scale->withUnscaledDeltaTime(unscaled);
    co_await scale->Run();
}

} // namespace

// ---- one card ----

std::string UI_Opponent::CardText(const std::string& name, const std::string& line)
{
    return "<b><size=+10>" + bidding::BalancedRichText(name) + "</b></size>\n\n" + bidding::BalancedRichText(line);
}

void UI_Opponent::FillOponent(const CharacterSO* characterData)
{
    // Without a character the card keeps the face and name it had.
    if (!characterData) return;
    if (FaceImage) FaceImage->SetSprite(CharacterPortrait(*characterData));
    OpponentName = characterData->CharacterName;
}

// The label is built from OpponentName as it is now, so FillOponent has to run first; a later
// change of character does not rewrite the text.
void UI_Opponent::SetOponentText(std::string myText)
{
    if (TMPText) TMPText->SetText(CardText(OpponentName, myText));
}

void UI_Opponent::SetTextTest() { SetOponentText("Test text"); }

// ---- selectable card ----

void UI_Opponent_Button::FillOponentWithPlayer(Player* player)
{
    // Takes back the lock that MakeNotSelectable puts on the button.
    if (ImageButton) ImageButton->SetInteractable(true);
    ThisButtonRealPlayer = player;
    if (player) FillOponent(player->characterData);
}

void UI_Opponent_Button::MakeNotSelectable()
{
    if (ImageButton) ImageButton->SetInteractable(false);
    // The same size DeSelectButton ends on, but set at once without an animation.
    if (Parent) Parent->SetLocalScale(Vector3::one() * 0.8f);
}

void UI_Opponent_Button::Restart(engine::Routine routine)
{
    // The old animation is stopped first, otherwise two of them would write the same scale. On an
    // inactive card the new one is dropped and the scale stays where the old one left it.
    StopRoutine(CurrentRoutine);
    if (!Parent || !gameObject()->activeInHierarchy()) return;
    CurrentRoutine = StartRoutine(std::move(routine));
}

// In real time: the list is shown while game time stands still under its panel.
void UI_Opponent_Button::SelectButton() { Restart(PopScale(Parent.get(), 0.25f, 1.2f, Ease::Out, true)); }
void UI_Opponent_Button::DeSelectButton() { Restart(PopScale(Parent.get(), 0.25f, 0.8f, Ease::In, true)); }
void UI_Opponent_Button::AnimateToDefaultScale() { Restart(garage::ScaleTo(Parent.get(), 0.25f, 1.0f, true)); }

// ---- the panel ----

void UI_OpponentsPanel::Awake()
{
    if (PanelParent) PanelParent->SetLocalScale(Vector3::zero());
    if (BG_Image) {
        // Only the alpha is replaced; the image keeps its own red, green and blue.
        engine::Color c = BG_Image->color;
        c.a = 0.5f;
        BG_Image->color = c;
    }
}

void UI_OpponentsPanel::AddButtonListener()
{
    if (!StartButton) return;
    // Play can run more than once, and without this each run would add another listener, so one
    // press would count several times.
    StartButton->onClick.RemoveAllListeners();
    StartButton->onClick.AddListener([this] { PressButton(); });
}

void UI_OpponentsPanel::Initialize(const std::vector<const CharacterSO*>& Characters)
{
    if (StartButton) StartButton->SetInteractable(true);
    // Has to be cleared before the routine waits, or the press of an earlier run would end the
    // introduction at once.
    ButtonPressed = false;
    AddButtonListener();
    if (PanelParent) PanelParent->SetLocalScale(Vector3::zero());
    if (Characters.size() < Opponents.size())
        engine::Log::Error("The opponents' introduction has " + std::to_string(Characters.size()) + " characters for " +
                           std::to_string(Opponents.size()) + " cards: the cards without one stay hidden");
    std::shared_ptr<PhrasesSO> phrases = GaragePhrasesGroup::instance ? GaragePhrasesGroup::instance->OpponentInitialPhrases : nullptr;
    for (size_t k = 0; k < Opponents.size(); ++k) {
        UI_Opponent* card = Opponents[k].get();
        if (!card) continue;
        card->gameObject()->transform()->SetLocalScale(Vector3::zero());
        // With two characters for three cards, the card at k = 2 is switched off here and
        // PlayAnimRoutine passes it over. Characters beyond the last card are ignored.
        if (k >= Characters.size() || !Characters[k]) {
            card->gameObject()->SetActive(false);
            continue;
        }
        card->gameObject()->SetActive(true);
        card->FillOponent(Characters[k]);
        // Without phrases the card still shows the name, with an empty line under it.
        card->SetOponentText(phrases ? phrases->GiveMeRandomPhrase() : std::string());
    }
    if (ButtonParent) ButtonParent->SetLocalScale(Vector3::zero());
}

engine::RoutineHandle UI_OpponentsPanel::Play(std::vector<const CharacterSO*> Characters)
{
    // PlayAnimRoutine ends by switching this object off, so it has to be switched on again before
    // a new routine starts on it.
    gameObject()->SetActive(true);
    Initialize(Characters);
    return StartRoutine(PlayAnimRoutine());
}

void UI_OpponentsPanel::PressButton()
{
    ButtonPressed = true;
    if (StartButton) StartButton->SetInteractable(false);
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
}

// The flag is looked at before the first wait, so a press made while the button was still popping
// up is not lost.
Routine UI_OpponentsPanel::WaitForButtonClicked()
{
    while (!ButtonPressed) co_await NextFrame();
}

Routine UI_OpponentsPanel::PlayAnimRoutine()
{
    if (myCanvasGroup) myCanvasGroup->SetInteractable(false);
    co_await NextFrame();

    SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    if (PanelParent) co_await PopScale(PanelParent.get(), 0.5f, 1.0f, Ease::Out, false);

    for (size_t k = 0; k < Opponents.size(); ++k) {
        engine::Ref<UI_Opponent> card = Opponents[k];
        if (!card || !card->gameObject()->activeSelf()) continue;
        SoundManager::Play(SoundFxTypes::BubbleSound, 0);
        // Each pop is awaited, so the cards appear one by one: three cards take 3 * 0.3 = 0.9
        // seconds.
        co_await PopScale(card->gameObject()->transform(), 0.3f, 1.0f, Ease::Out, false);
    }

    SoundManager::Play(SoundFxTypes::BubbleSound, 0);
    const bool lesson = GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::BiddingIntroduction);
    if (lesson && StartButton) StartButton->SetInteractable(false);
    if (ButtonParent) co_await PopScale(ButtonParent.get(), 0.5f, 1.0f, Ease::Out, false);

    // Outside the lesson this is passed over; inside it, the wait for the press begins only after
    // the tutorial step has ended.
    if (AuctionTutorial* tutorial = GamePlayManager::Tutorial(); lesson && tutorial)
        co_await tutorial->RunIfAvailable(AuctionTutorialStep::OpponentsIntroduction);

    co_await WaitForButtonClicked();

    SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    if (PanelParent) co_await PopScale(PanelParent.get(), 0.5f, 0.0f, Ease::In, false);
    if (BG_Image) {
        std::shared_ptr<AnimateFlouts> fade = AnimateImageExtensions::AnimateAlpha(BG_Image.get(), 0.5f, 0.0f);
        co_await fade->Run();
    }
    // Stays behind the awaited shrink and fade, which would otherwise not be seen.
    gameObject()->SetActive(false);
}
