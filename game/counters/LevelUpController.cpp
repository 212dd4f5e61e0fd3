/*
 * Draws the level bar either at once, through SetText and ShowPoints, or as routines that
 * LevelUpManager awaits in turn: the slider first, then the level number if a level was gained.
 * The routines carry copies of the old and new values, because the stored data already holds the
 * end result of the whole award while they play.
 */
#include "game/counters/LevelUpController.h"

#include <algorithm>

#include "game/animation/AnimateSliderExtensions.h"
#include "game/animation/AnimateTMProUGuiExtensions.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/SoundManager.h"
#include "game/ui/AnimUiPanelOpenable.h"

using engine::Ref;
using engine::Routine;

std::string LevelUpController::GetString(int, int, int) { return "{0}/{1}"; }

void LevelUpController::SetText(PlayerLevelUpData newValue, int MaxValue)
{
    ShowPoints(newValue.LenvelPoints, MaxValue);
    if (CurrentLevelText) CurrentLevelText->SetText(std::to_string(newValue.LevelUp));
}

void LevelUpController::ShowPoints(int points, int MaxValue)
{
    if (TextMeshProField)
        TextMeshProField->SetText(FormatText(GetString(0, points, MaxValue), {std::to_string(points), std::to_string(MaxValue)}));
    if (LevelUpProgressSlider) {
        // 500 points of 2000 fill a quarter. A threshold of 0 shows an empty bar instead of
        // dividing by zero, and the clamp below keeps points beyond the threshold at a full bar.
        const float fill = MaxValue != 0 ? static_cast<float>(points) / static_cast<float>(MaxValue) : 0.0f;
        LevelUpProgressSlider->SetValue(std::clamp(fill, 0.0f, 1.0f));
    }
}

Routine LevelUpController::AnimateSlider(PlayerLevelUpData oldValue, PlayerLevelUpData newValue, int MaxValue,
                                         int emptiesInto)
{
    return SliderRoutine(Ref<LevelUpController>(this), oldValue, newValue, MaxValue, emptiesInto);
}

Routine LevelUpController::AnimateLevelText(PlayerLevelUpData oldValue, PlayerLevelUpData newValue)
{
    return LevelTextRoutine(Ref<LevelUpController>(this), oldValue, newValue);
}

// Every step reads the bar through its handle: a scene change may take it at any wait.
Routine LevelUpController::SliderRoutine(Ref<LevelUpController> self, PlayerLevelUpData oldValue,
                                         PlayerLevelUpData newValue, int MaxValue, int emptiesInto)
{
    if (self && self->popPanelAnim) {
        engine::RoutineHandle pop = self->popPanelAnim->Pop(false);
        co_await pop;
    }
    // The bar may have been destroyed while the pop was awaited, so the handle is tested again
    // before its fields are read.
    if (!self) co_return;
    const float from = static_cast<float>(oldValue.LenvelPoints);
    const float to = static_cast<float>(newValue.LenvelPoints);
    // The threshold is written into the format beforehand, leaving {0} as the one running number:
    // for 2000 the format is {0}/2000.
    const std::string format = "{0}/" + std::to_string(MaxValue);
    Ref<engine::Text> label = self->TextMeshProField;
    auto fill = AnimateSliderExtensions::AnimateSlider(self->LevelUpProgressSlider.get(), static_cast<float>(MaxValue),
                                                       1.0f, to);
    fill->From(from);
    fill->AddStartAction([] {
        SoundManager::Play(SoundFxTypes::IncreaseLevelUp, 1.0f);
    });
    // A level gained: in the frame the bar fills up it empties into the new
    // level, so a full bar with the old threshold never stands there.
    fill->AddEveryFrameAction([self, label, from, to, format, emptiesInto](float progress) {
        // Filling from 1900 to 2000 with emptiesInto 2400 counts the label up until progress
        // reaches 1, and that frame shows 0/2400 on an empty bar. With emptiesInto 0 the label
        // simply ends on the new points.
        if (emptiesInto > 0 && progress >= 1.0f) {
            if (self) self->ShowPoints(0, emptiesInto);
        } else if (label) {
            AnimateTMProUGuiExtensions::ChangeFormattedTextByProgress(label.get(), progress, from, to, format);
        }
    });
    Routine run = fill->Run();
    co_await run;
}

Routine LevelUpController::LevelTextRoutine(Ref<LevelUpController> self, PlayerLevelUpData oldValue,
                                            PlayerLevelUpData newValue)
{
    if (self && self->CurrentLevelText) {
        auto count = AnimateTMProUGuiExtensions::AnimateFormatted(self->CurrentLevelText.get(), 0.25f,
                                                                  static_cast<float>(oldValue.LevelUp),
                                                                  static_cast<float>(newValue.LevelUp), "{0}");
        Routine run = count->Run();
        co_await run;
    }
    // Popped after the count and awaited, so the manager queues the level-up panel only once the
    // new number has been shown.
    if (self && self->PanelAnim) {
        engine::RoutineHandle pop = self->PanelAnim->Pop(true);
        co_await pop;
    }
}
