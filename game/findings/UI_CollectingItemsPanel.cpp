/*
 * Plays the panel's opening and closing with a sound and runs the counts on its two money texts.
 * Both counts go through one helper but keep separate routine slots, so they can run side by side,
 * while a newer count on one text stops only its own predecessor.
 */
#include "game/findings/UI_CollectingItemsPanel.h"

#include "game/animation/AnimateTMProUGuiExtensions.h"
#include "game/core/audio/SoundManager.h"

using engine::RoutineHandle;

// Money reads as money from the start, before any count-up.
void UI_CollectingItemsPanel::OnEnable()
{
    if (BougntPriceText) BougntPriceText->SetText("$0");
    if (EstimatedPriceText) EstimatedPriceText->SetText("$0");
}

RoutineHandle UI_CollectingItemsPanel::Open()
{
    SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    return panelOpenable ? panelOpenable->PlayIn() : RoutineHandle();
}

RoutineHandle UI_CollectingItemsPanel::Close()
{
    SoundManager::Play(SoundFxTypes::OpenClosePanel, 1.0f);
    return panelOpenable ? panelOpenable->PlayOut() : RoutineHandle();
}

RoutineHandle UI_CollectingItemsPanel::Count(std::optional<RoutineHandle>& running, engine::Text* text, float from, float to)
{
    // The old count goes first, as two counts would keep overwriting the same text. The slot is
    // emptied even when there is no text to count on.
    if (running) StopRoutine(*running);
    running.reset();
    if (!text) return RoutineHandle();
    auto count = AnimateTMProUGuiExtensions::AnimateFormatted(text, 1.0f, from, to, "${0}");
    running = StartRoutine(count->Run());
    return *running;
}

RoutineHandle UI_CollectingItemsPanel::UpdateEstimatedPrice(float OldMoney, float NewMoney)
{
    // Only the estimate pops; the paid price just counts.
    if (panelValuePop) panelValuePop->Pop(false);
    return Count(updateTextRoutine, EstimatedPriceText.get(), OldMoney, NewMoney);
}

RoutineHandle UI_CollectingItemsPanel::UpdateBoughtPrice(float OldMoney, float NewMoney)
{
    return Count(boughtTextRoutine, BougntPriceText.get(), OldMoney, NewMoney);
}
