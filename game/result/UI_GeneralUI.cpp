/*
 * Reveals the HUD through canvas groups: Start makes all four transparent and shrinks the badge,
 * and Run later fades in the main one.
 */
#include "game/result/UI_GeneralUI.h"

#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/animation/AnimateNumbers.h"

namespace {
// The Ref is taken by value, so the routine keeps its own copy while it is suspended.
engine::Routine FadeIn(engine::Ref<engine::CanvasGroup> group)
{
    if (!group) co_return;
    auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(group.get(), 0.5f, 1.0f);
    co_await fade->Run();
}
} // namespace

void UI_GeneralUI::Start()
{
    for (auto* group : {PartialMainUICanvasGroup.get(), diamondsCanvasGroup.get(), LevelUpCanvasGroup.get(),
                        ResultMoneyCanvasGroup.get()})
        if (group) group->SetAlpha(0);
    if (StorageIndexPanel) StorageIndexPanel->ResetScaleToZero();
}

std::string UI_GeneralUI::StorageIndexLabel(int CurrentIndex, int AllIndexes)
{
    return std::to_string(CurrentIndex) + "/" + std::to_string(AllIndexes);
}

engine::Routine UI_GeneralUI::Run() { return FadeIn(PartialMainUICanvasGroup); }

engine::Routine UI_GeneralUI::UpdateStorageIndexUI(int CurrentIndex, int AllIndexes)
{
    // The label is written even when there is no badge to pop.
    if (StorageIndexText) StorageIndexText->SetText(StorageIndexLabel(CurrentIndex, AllIndexes));
    if (!StorageIndexPanel) co_return;
    engine::RoutineHandle pop = StorageIndexPanel->Pop(false);
    co_await pop;
}

engine::Routine UI_GeneralUI::RunAllPanels()
{
    // A plain function, not a coroutine: these groups turn opaque at the call, and the caller gets
    // only the main group's fade to wait for.
    if (diamondsCanvasGroup) diamondsCanvasGroup->SetAlpha(1);
    if (LevelUpCanvasGroup) LevelUpCanvasGroup->SetAlpha(1);
    if (ResultMoneyCanvasGroup) ResultMoneyCanvasGroup->SetAlpha(1);
    return FadeIn(PartialMainUICanvasGroup);
}
