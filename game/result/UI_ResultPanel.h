#pragma once
// The result screen at the end of a garage visit: ranks the four bidders by
// profit, crowns the winner, adds the profit to the league, lets a winning
// player spin, pays the prize into money and the profit into experience, and
// adds the visit's result to the level's progress. Closed with its OK button.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/counters/ParticleSpriteType.h"
#include "game/result/LuckySpinScreen.h"
#include "game/result/UI_PlayerResult.h"
#include "game/result/UI_StorageResult.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

class PlayerManager;

class UI_ResultPanel : public engine::Component {
public:
    engine::Ref<LuckySpinScreen> luckySpin;
    engine::Ref<engine::LayoutGroup> myLayout;
    engine::Ref<engine::VerticalLayoutGroup> VLGScaleDownSpacing;
    engine::Ref<engine::LayoutElement> LEScaleDownSize;
    engine::Ref<AnimUIPanelOpenableBG> OpenablePanel;
    engine::Ref<engine::Button> OkButton;
    bool ButtonPressed = false;
    std::vector<engine::Ref<UI_PlayerResult>> myPlayersResult;  // the first entry is the top row
    engine::Ref<UI_StorageResult> storageResult;
    engine::RoutineHandle FitterRoutine;
    // Whether this visit's result counts for the map's current level (false
    // when the player replays a level he has already passed).
    bool CountsForCurrentLevel = true;

    engine::Routine Play(PlayerManager* playerManager, LuckySpinPrize* luckySpingMgr);
    void FillPlayers(PlayerManager* playerManager);
    engine::Routine AnimateCharactersList(PlayerManager* playerManager, Player* mySelf);
    UI_PlayerResult* GetMyslefUIPanel(PlayerManager* playerManager);
    engine::Routine ThrowParticles(engine::Vector3 StartPosition, ParticleSpriteType particleType, int Amounth);
    void ChangeLayoutSize(float progress);
    engine::Routine SizeFitterFit();
    void PressButton() { ButtonPressed = true; }

    void OnEnable() override;
    void Start() override;

private:
    bool reversed_ = false;
    std::vector<engine::Ref<UI_PlayerResult>> animationOrder_;  // the rows bottom first
};
