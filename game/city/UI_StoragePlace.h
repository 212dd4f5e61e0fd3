#pragma once
// A level's button on the city map: its number, its state (locked, unlocked,
// selected), its star once finished, and what a tap does.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CityController;
class LevelController;
class ParticleEnablePlayDisable;

enum class ButtonState : int { Locked = 0, Unlocked = 1, Selected = 2 };

class UI_StoragePlace : public engine::Component {
public:
    engine::Ref<engine::GameObject> StageLocked;
    engine::Ref<engine::GameObject> UnlockedLocked;
    engine::Ref<engine::GameObject> StageActive;
    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::RectTransform> star;  // shown by its scale
    engine::Ref<engine::GameObject> LockIcon;
    engine::Ref<engine::Button> myButton;
    engine::Ref<ParticleEnablePlayDisable> Particles;
    ButtonState buttonstate = ButtonState::Locked;
    engine::Ref<CityController> cityController;
    engine::Ref<LevelController> levelController;

    void Awake() override;

    void DisableAllStates();
    void HideAllStars();
    void LockStage();
    void UnlockStage();
    void SelectStage();
    void SelectStageByState();
    void DeSelectStageByState();
    void ShowStars(ButtonState state);
    void ShowStarsByProgress(bool IsFinished);
    // The finishing sound and the star growing in; the running routine.
    engine::RoutineHandle ShowStar();
    void PlayParticles();
    void SetLevelText(const std::string& text);
    void SetButton(std::vector<engine::Ref<CityController>> cities, CityController* city, LevelController* level);
    void ButtonAction(const std::vector<engine::Ref<CityController>>& cities, CityController* city,
                      LevelController* level);
    // Deselects every level of the map, then selects this one.
    void SelectCurrent(const std::vector<engine::Ref<CityController>>& cities);
    float StarScale() const;
};
