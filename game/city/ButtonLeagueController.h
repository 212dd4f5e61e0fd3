#pragma once
// The city map's league button: its picture and attention mark follow the
// league's state, and a tap opens the info panel or the standings.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/core/records/LeagueData.h"

class ParticleEnablePlayDisable;

class ButtonLeagueController : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> ButtonCanvasGroup;
    engine::Ref<engine::Button> OpenLeagueButton;
    engine::Ref<engine::UiImage> ButtonImage;
    engine::Ref<engine::GameObject> Exclamation;
    std::shared_ptr<const engine::Sprite> LeagueDisabledSprite;
    std::shared_ptr<const engine::Sprite> LeagueEnabledSprite;
    std::shared_ptr<const engine::Sprite> LeagueOffSeasonSprite;
    engine::Ref<ParticleEnablePlayDisable> Particles;

    void Start() override;
    void OnDisable() override;

    void ProcessLeagueState(LeagueState state);
    engine::Routine TurnOnLeague();
    void InitializeButton();
    void ButtonClicked();
    void PlayParticles();
};
