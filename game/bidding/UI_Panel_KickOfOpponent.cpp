/*
 * Lets the player pick an opponent's face and kick that opponent out. Initialize puts the
 * spending, the kick and a check by the manager on the progress button, then FillCharacter makes
 * the faces and gives them to the selector, which keeps the choice. After the kick the same button
 * only closes the panel. InitializeProgressButton clears the button, so it has to run before
 * Initialize. The start and end routines play the tutorial steps, and the start routine closes a
 * panel that was opened with the wrong data.
 */
#include "game/bidding/UI_Panel_KickOfOpponent.h"

#include "engine/core/Log.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/KickOfPlayerManager.h"
#include "game/auction/Player.h"
#include "game/auction/PlayerManager.h"
#include "game/garage/CharacterPortraits.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using engine::Ref;
using engine::Routine;

// ---- a face ----

void UI_KickoutFace::FillOponentWithPlayer(Player* player, const CharacterSO* disabledCharacter)
{
    // The face keeps both: the bidder to be put out, and the character that DeactivatePlayer
    // passes to him when that happens. With no player the picture and name stay as they were.
    ThisButtonRealPlayer = player;
    DisabledCharacter = disabledCharacter;
    FillOponent(player ? player->characterData : nullptr);
}

void UI_KickoutFace::FillOponent(const CharacterSO* characterData)
{
    if (!characterData) return;
    OpponentName = characterData->CharacterName;
    if (FaceImage) FaceImage->SetSprite(CharacterPortrait(*characterData));
}

void UI_KickoutFace::MakeNotSelectable()
{
    if (ImageButton) ImageButton->SetInteractable(false);
}

// A face without a bidder, such as one made for somebody already out, gives the neutral pitch of
// 1.
float UI_KickoutFace::KickoutSoundPitch() const
{
    return ThisButtonRealPlayer && ThisButtonRealPlayer->characterData ? ThisButtonRealPlayer->characterData->SoundPitch
                                                                       : 1.0f;
}

void UI_KickoutFace::DeactivatePlayer()
{
    if (ThisButtonRealPlayer) ThisButtonRealPlayer->DeactivatePlayer(DisabledCharacter);
}

std::shared_ptr<const engine::Sprite> UI_KickoutFace::DisabledFace() const
{
    return DisabledCharacter ? CharacterPortrait(*DisabledCharacter) : nullptr;
}

// ---- the panel ----

void UI_Panel_KickOfOpponent::InitializeProgressButton(std::function<void()>)
{
    // The action passed in is ignored: this panel gets its spend action through the panel data, in
    // Initialize.
    if (ProgressButton) ProgressButton->onClick.RemoveAllListeners();
}

void UI_Panel_KickOfOpponent::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

void UI_Panel_KickOfOpponent::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    auto input = std::dynamic_pointer_cast<PanelProgressButtonActionDataClass>(panelData);
    if (!input) {
        engine::Log::Error("The kick-out panel was opened without the power-up's spend action: it closes at once");
        // Only noted here; StartSteps reads the flag and closes the panel. The button gets no
        // listeners and no faces are made.
        badInput_ = true;
        return;
    }
    if (ProgressButton) {
        std::function<void()> spend = input->panelProgressAction;
        // An empty spend action is allowed: the press then spends nothing but still kicks.
        ProgressButton->onClick.AddListener([spend] {
            if (spend) spend();
        });
        Ref<UI_Panel_KickOfOpponent> self(this);
        ProgressButton->onClick.AddListener([self] {
            if (self) self->KickOfPlayer();
        });
        ProgressButton->onClick.AddListener([] {
            if (KickOfPlayerManager::instance) KickOfPlayerManager::instance->ChackIfAvailable();
        });
    }
    // The selector gets its label, caption and button before FillCharacter adds the faces to it;
    // keep this order.
    if (selector)
        selector->InitializeSelector(TextLineField_L.get(), ButtonText_L.get(), ProgressButton.get(),
                                     ButtonFitterLayoutGroup.get());
    FillCharacter();
}

void UI_Panel_KickOfOpponent::FillCharacter()
{
    PlayerManager* players = PlayerManager::instance;
    if (!players || !CharactersParent || !FaceButtonPrefab) return;
    std::vector<Player>& persons = players->AllPersons;
    // The last person gets no face: with four persons, faces are made for 0, 1 and 2. Writing k +
    // 1 < size() instead of k < size() - 1 keeps an empty list from wrapping round to a huge
    // count.
    for (size_t k = 0; k + 1 < persons.size(); ++k) {
        engine::GameObject* copy = engine::GameObject::Instantiate(FaceButtonPrefab, CharactersParent.get());
        auto* face = copy ? copy->GetComponent<UI_KickoutFace>() : nullptr;
        if (!face) continue;
        // The face keeps a pointer into AllPersons, so that vector must not grow or shrink while
        // the panel is open.
        Player& person = persons[k];
        if (person.Active) {
            face->FillOponentWithPlayer(&person, players->DisabledCharacter);
        } else {
            // Somebody already out is shown with the disabled character and gets no bidder, so
            // DeactivatePlayer on this face does nothing. It still joins the selector's list,
            // which keeps the faces in the order of the persons.
            face->FillOponent(players->DisabledCharacter);
            face->MakeNotSelectable();
        }
        if (selector) selector->AddAndInitializeButton(face);
    }
}

void UI_Panel_KickOfOpponent::KickOfPlayer()
{
    if (selector) {
        // Selecting is ended before the kick, so the choice cannot change once it is carried out.
        selector->RemoveSelectability();
        selector->KickoutPlayer();
    }
    if (ButtonText_L) {
        ButtonText_L->Initialize([](engine::Text* text) {
            if (text && LocalizationManager::Instance)
                text->SetText(LocalizationManager::Instance->GetEnumText(LocalizatianSharedTextEnums::TextOK));
        });
    }
    if (!ProgressButton) return;
    // From now on the button only closes: a second press kicks and spends nothing more.
    ProgressButton->onClick.RemoveAllListeners();
    Ref<UI_Panel_KickOfOpponent> self(this);
    ProgressButton->onClick.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
}

Routine UI_Panel_KickOfOpponent::RunTutorial()
{
    // The lesson focuses the first opponent's face, then the kick-out button.
    engine::Ref<engine::Button> firstFace;
    // With no faces, or an empty first entry, firstFace stays unset and is passed on like that.
    if (selector && !selector->AllSelectableButons.empty() && selector->AllSelectableButons.front())
        firstFace = selector->AllSelectableButons.front()->ImageButton;
    using Kind = TutorialCustomDataWhatToFill;
    // Both focus targets are filled in before the step is run, because the run call names only the
    // step and carries no buttons.
    GamePlayManager::FillPowerUpLessonStep(1, AuctionTutorialStep::KickOutIntroductionPart3, Kind::FocusFillButton, firstFace, 0);
    GamePlayManager::FillPowerUpLessonStep(1, AuctionTutorialStep::KickOutIntroductionPart3, Kind::FocusFillButton, ProgressButton, 1);
    return GamePlayManager::RunPowerUpLessonStep(1, AuctionTutorialStep::KickOutIntroductionPart3);
}

Routine UI_Panel_KickOfOpponent::StartRoutinePanelSpecific() { return StartSteps(Ref<UI_Panel_KickOfOpponent>(this)); }

// The panel is used only before the first co_await. It may be destroyed while the tutorial runs,
// so code added after that has to test self again.
Routine UI_Panel_KickOfOpponent::StartSteps(Ref<UI_Panel_KickOfOpponent> self)
{
    if (!self) co_return;
    if (self->badInput_) {
        self->ClearPanelRoutine();
        co_return;
    }
    Routine tutorial = self->RunTutorial();
    co_await tutorial;
    co_await engine::NextFrame();
}

Routine UI_Panel_KickOfOpponent::EndRoutinePanelSpecific() { return EndSteps(); }

// Static and without a reference to the panel, so it can finish even if the panel goes away in the
// meantime.
Routine UI_Panel_KickOfOpponent::EndSteps()
{
    co_await engine::NextFrame();
    Routine step = GamePlayManager::RunPowerUpLessonStep(1, AuctionTutorialStep::KickOutIntroductionPart4);
    co_await step;
    co_await engine::NextFrame();
}
