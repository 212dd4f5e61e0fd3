/*
 * Runs the general UI's fades and its storage badge on a small hierarchy made by hand. Each test
 * creates a Hud, which wires the groups and steps the engine once, then passes the UI's routines
 * to RunToEnd one after another and reads the state they leave.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/result/UI_GeneralUI.h"

namespace {
struct Hud {
    // Declared first because the constructor body creates game objects, which need a running
    // engine.
    engine::Engine engine;
    UI_GeneralUI* hud = nullptr;

    Hud()
    {
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("GeneralUI");
        hud = root->AddComponent<UI_GeneralUI>();
        auto child = [root](const char* name) {
            return engine::GameObject::CreateWith<engine::RectTransform>(name, root->transform());
        };
        hud->PartialMainUICanvasGroup = child("Main")->AddComponent<engine::CanvasGroup>();
        hud->diamondsCanvasGroup = child("Diamonds")->AddComponent<engine::CanvasGroup>();
        hud->LevelUpCanvasGroup = child("Level")->AddComponent<engine::CanvasGroup>();
        engine::GameObject* badge = child("Badge");
        hud->StorageIndexPanel = badge->AddComponent<AnimUiPanelOpenable>();
        hud->StorageIndexPanel->PanelRect = badge->GetComponent<engine::RectTransform>();
        hud->StorageIndexText = engine::GameObject::CreateWith<engine::RectTransform>("Index", badge->transform())
                                    ->AddComponent<engine::Text>();
        // One frame passes before a test looks, so the zero alphas expected at first are those
        // after start-up.
        engine.Step(0.05);
    }
    void RunToEnd(engine::Routine r)
    {
        engine::RoutineHandle h = hud->StartRoutine(std::move(r));
        // Allows 10 seconds of game time, after which an unfinished routine fails the test.
        for (int i = 0; i < 200 && h.IsRunning(); ++i) engine.Step(0.05);
        ASSERT_FALSE(h.IsRunning());
    }
};
} // namespace

TEST(UI_GeneralUI, HiddenThenShownInTwoStages)
{
    Hud h;
    EXPECT_EQ(h.hud->PartialMainUICanvasGroup->GetAlpha(), 0.0f);
    EXPECT_EQ(h.hud->diamondsCanvasGroup->GetAlpha(), 0.0f);
    // The first stage raises the main group alone; diamonds and level stay at 0 until
    // RunAllPanels.
    h.RunToEnd(h.hud->Run());
    EXPECT_FLOAT_EQ(h.hud->PartialMainUICanvasGroup->GetAlpha(), 1.0f);
    EXPECT_EQ(h.hud->diamondsCanvasGroup->GetAlpha(), 0.0f);
    EXPECT_EQ(h.hud->LevelUpCanvasGroup->GetAlpha(), 0.0f);
    h.RunToEnd(h.hud->RunAllPanels());
    EXPECT_EQ(h.hud->diamondsCanvasGroup->GetAlpha(), 1.0f);
    EXPECT_EQ(h.hud->LevelUpCanvasGroup->GetAlpha(), 1.0f);
}

TEST(UI_GeneralUI, BadgeCountsUnitsFromOne)
{
    Hud h;
    for (int i = 1; i <= 4; ++i) {
        // The index passed in already counts from one. The same badge is reused, so each call must
        // replace the previous text.
        h.RunToEnd(h.hud->UpdateStorageIndexUI(i, 4));
        EXPECT_EQ(h.hud->StorageIndexText->text(), std::to_string(i) + "/4");
    }
}
