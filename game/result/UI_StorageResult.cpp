/*
 * Carries the storage goal's progress from PlayerManager into the result panel and back.
 * FillSorageGoal has to run first: it reads the old progress, adds this visit's result, writes the
 * sum to LevelProgress and draws the panel still at the old value. AnimateSlider then moves the
 * bar and its label to ToValue and, if the bar ends full, switches to the cleared view. Both steps
 * share InitialProgress, ToValue, storageGoal and FormattedString.
 */
#include "game/result/UI_StorageResult.h"

#include <algorithm>

#include "game/animation/Animate.h"
#include "game/animation/AnimateNumbers.h"
#include "game/animation/AnimateSliderExtensions.h"
#include "game/core/CharacterSO.h"
#include "game/auction/PlayerManager.h"
#include "game/garage/CharacterPortraits.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/TextKeysGarage.h"

namespace {
float GoalFraction(int value, int goal)
{
    // A goal of 0 would divide by zero, so here 0 counts as empty and every other value as full.
    // Otherwise 300 of 1200 gives 0.25, and 1500 of 1200 is clamped to exactly 1.0, the value
    // AnimateSlider compares with.
    if (goal == 0) return value == 0 ? 0.0f : 1.0f;
    return std::clamp(static_cast<float>(value) / static_cast<float>(goal), 0.0f, 1.0f);
}

std::string GarageText(Scene_Garage_UI key)
{
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(LocalizatianScene_Garage_UI(key).LocalizationEnums()) : std::string();
}
} // namespace

void UI_StorageResult::Start()
{
    if (ProgressSlider) ProgressSlider->SetValueWithoutNotify(0);
}

void UI_StorageResult::FillSorageGoal(PlayerManager* _playerManager, int _myselfProfitValue, bool beatOpenent,
                                      const CharacterSO* player)
{
    playerManager = _playerManager;
    InitialProgress = _playerManager->LevelProgress;
    storageGoal = _playerManager->StorageGoal;
    goalType = _playerManager->goalType;
    // Against an opponent a win adds 1 and a loss 0; for the other goal types the profit itself is
    // added.
    LevelValue = goalType == StorageGoalType::BeatOpponent ? (beatOpenent ? 1 : 0) : _myselfProfitValue;
    ShownOpponent = player;
    if (GoalOpponentImage && player) GoalOpponentImage->sprite = CharacterPortrait(*player);
    if (SliderText) SliderText->SetText("$0");
    EnableGoal(goalType);
    FillIntialiaText(goalType, player ? player->name : std::string());
    FillInitialSlider(goalType);
    // A loss does not lower the progress: 800 with a profit of -200 stays 800, with 500 it becomes
    // 1300. The sum goes into LevelProgress at once, so a second call for the same visit would add
    // the result again.
    ToValue = std::max(InitialProgress + LevelValue, InitialProgress);
    _playerManager->LevelProgress = ToValue;
}

void UI_StorageResult::EnableGoal(StorageGoalType _goalType)
{
    if (GoalOpponentImageParent) GoalOpponentImageParent->SetActive(_goalType == StorageGoalType::BeatOpponent);
}

void UI_StorageResult::FillIntialiaText(StorageGoalType _goalType, std::string playerName)
{
    if (!MainText_L) return;
    const std::string goal = std::to_string(storageGoal);
    if (_goalType == StorageGoalType::BeatOpponent)
        MainText_L->Initialize([playerName, goal](engine::Text* t) {
            t->SetText(FormatText(GarageText(Scene_Garage_UI::GOAL_Beat_oponent_x_times), {playerName, goal}));
        });
    else
        MainText_L->Initialize([goal](engine::Text* t) {
            t->SetText(FormatText(GarageText(Scene_Garage_UI::GOAL_Profi_over), {goal}));
        });
}

void UI_StorageResult::FillInitialSlider(StorageGoalType _goalType)
{
    FormattedString = _goalType == StorageGoalType::BeatOpponent ? "{0}" : "${0}";
    if (SliderText) SliderText->SetText(FormatText(FormattedString, {std::to_string(InitialProgress)}));
    if (ProgressSlider) ProgressSlider->SetValue(GoalFraction(InitialProgress, storageGoal));
}

engine::Routine UI_StorageResult::AnimateSlider()
{
    const float target = GoalFraction(ToValue, storageGoal);
    if (InitialProgress != ToValue && SoundManager::instance)
        SoundManager::instance->PlayAudio(SoundFxTypes::SliderFilling, 1.0f);
    engine::Ref<engine::Text> label = SliderText;
    const std::string format = FormattedString;
    const float from = static_cast<float>(InitialProgress), to = static_cast<float>(ToValue);
    auto fill = AnimateSliderExtensions::AnimateSlider(ProgressSlider.get(), 1.0f, 1.0f, target);
    // The label shows whole numbers, cut off rather than rounded: from 800 to 1300 at p = 0.5 it
    // reads 1050. It is not clamped, so it can pass the goal while the bar stops at full.
    fill->RunIfInTo(true).AddEveryFrameAction([label, format, from, to](float p) {
        if (label) label->SetText(FormatText(format, {std::to_string(static_cast<long long>(from + (to - from) * p))}));
    });
    co_await fill->Run();
    if (target == 1.0f) {
        Cleared = true;
        if (particles) particles->SetActive(true);
        if (GoalOpponentImageParent) GoalOpponentImageParent->SetActive(false);
        if (MainText_L)
            MainText_L->Initialize(
                std::make_shared<LocalizatianScene_Garage_UI>(Scene_Garage_UI::Storage_Facility_Cleared));
    }
}
