/*
 * The button keeps no league state of its own: the league manager it connects to in Start is the
 * source, and ProcessLeagueState turns a state into alpha, sprite and attention mark. A tap reads
 * the stored record afresh to choose the panel, so the choice follows the record and not the
 * picture on show. Access to the manager goes through the permanent scene and may yield null,
 * which each caller tests.
 */
#include "game/city/ButtonLeagueController.h"

#include "game/city/LeagueManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/counters/ParticleComponents.h"
#include "game/ui/UI_PanelSpawner.h"

namespace {
LeagueManager* League()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->leagueManager.get() : nullptr;
}
} // namespace

void ButtonLeagueController::Start()
{
    // The flag is false here and true in OnDisable, which pairs the connection with its removal.
    if (LeagueManager* league = League()) league->ConnectToManager(this, false);
    InitializeButton();
}

void ButtonLeagueController::OnDisable()
{
    if (LeagueManager* league = League()) league->ConnectToManager(this, true);
}

void ButtonLeagueController::ProcessLeagueState(LeagueState state)
{
    struct Look {
        float alpha;
        // Points at the member instead of copying it, so only the chosen sprite's shared pointer
        // is copied, further down.
        const std::shared_ptr<const engine::Sprite>* sprite;
        bool mark;
    };
    // Starts as the disabled look, which also covers a value outside the listed states.
    Look look{0.5f, &LeagueDisabledSprite, false};
    switch (state) {
    case LeagueState::DISABLED: look = {0.5f, &LeagueDisabledSprite, false}; break;
    case LeagueState::FistTimeENABLED: look = {1.0f, &LeagueEnabledSprite, true}; break;
    case LeagueState::Running: look = {1.0f, &LeagueEnabledSprite, false}; break;
    case LeagueState::FirstTimeFinished: look = {1.0f, &LeagueOffSeasonSprite, true}; break;
    case LeagueState::WaitingforNewLeague: look = {1.0f, &LeagueOffSeasonSprite, false}; break;
    }
    if (ButtonCanvasGroup) ButtonCanvasGroup->alpha = look.alpha;
    if (ButtonImage) ButtonImage->sprite = *look.sprite;
    if (Exclamation) Exclamation->SetActive(look.mark);
}

engine::Routine ButtonLeagueController::TurnOnLeague()
{
    // The effect starts at once; the second that follows only holds back a caller that awaits this
    // routine.
    PlayParticles();
    co_await engine::Seconds(1.0f);
}

void ButtonLeagueController::InitializeButton()
{
    if (!OpenLeagueButton) return;
    // Without the clearing, a repeated call would leave two listeners and one tap would open two
    // panels.
    OpenLeagueButton->onClick.RemoveAllListeners();
    engine::Ref<ButtonLeagueController> self(this);
    OpenLeagueButton->onClick.AddListener([self] {
        if (self) self->ButtonClicked();
    });
}

void ButtonLeagueController::ButtonClicked()
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    LeagueManager* league = League();
    PernamentScene* hub = PernamentScene::instance;
    const LeagueData* record = league ? league->GetStoredleagueData() : nullptr;
    if (!record || !hub || !hub->panelSpawner) return;
    // Running and WaitingforNewLeague, the two enabled looks without the mark, open the standings;
    // DISABLED and both first-time states open the info panel.
    const bool standings = record->leagueState == LeagueState::Running ||
                           record->leagueState == LeagueState::WaitingforNewLeague;
    UI_PanelSpawner* spawner = hub->panelSpawner.get();
    StartRoutine(spawner->CreatePanel(standings ? GenericPanelType::LeaguePanel : GenericPanelType::LeagueInfo));
}

void ButtonLeagueController::PlayParticles()
{
    if (Particles) Particles->Play();
}
