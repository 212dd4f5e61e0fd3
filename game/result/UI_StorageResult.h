#pragma once
// The goal panel of the result screen: the level's goal sentence and its
// progress bar, which moves from the progress before the visit to the new one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/storage/StorageLevelSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

class PlayerManager;
struct CharacterSO;

class UI_StorageResult : public engine::Component {
public:
    engine::Ref<engine::LayoutGroup> GoalOpponentLayoutGroup;
    engine::Ref<engine::GameObject> GoalOpponentImageParent;
    engine::Ref<engine::UiImage> GoalOpponentImage;
    engine::Ref<engine::GameObject> particles;
    engine::Ref<engine::GameObject> SubPanelParent;
    engine::Ref<LocalizedTextmeshProInRuntime> MainText_L;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Text> SliderText;
    PlayerManager* playerManager = nullptr;
    StorageGoalType goalType = StorageGoalType::NONE;
    int storageGoal = 0;
    int InitialProgress = 0;
    std::string FormattedString;
    int LevelValue = 0;
    int ToValue = 0;
    const CharacterSO* ShownOpponent = nullptr;
    bool Cleared = false;  // the goal is reached: particles and the cleared text

    void FillSorageGoal(PlayerManager* _playerManager, int _myselfProfitValue, bool beatOpenent,
                        const CharacterSO* player);
    void EnableGoal(StorageGoalType _goalType);
    void FillIntialiaText(StorageGoalType _goalType, std::string playerName);
    void FillInitialSlider(StorageGoalType _goalType);
    engine::Routine AnimateSlider();

    void Start() override;
};
