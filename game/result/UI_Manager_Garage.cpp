/*
 * Registers one hub in instance and wires the pause and resume buttons. Each wiring call first
 * clears the button's listeners, so a repeated call replaces the earlier action instead of adding
 * to it.
 */
#include "game/result/UI_Manager_Garage.h"

#include "engine/core/GameObject.h"

UI_Manager_Garage* UI_Manager_Garage::instance = nullptr;

void UI_Manager_Garage::Awake()
{
    // A second hub removes its own object and leaves instance alone; the check in OnDestroy then
    // keeps the first one registered.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void UI_Manager_Garage::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void UI_Manager_Garage::ButtonPausePressed(std::function<void()> myAction)
{
    if (!PauseButton) return;
    PauseButton->onClick.RemoveAllListeners();
    if (myAction) PauseButton->onClick.AddListener(std::move(myAction));
    engine::Ref<UI_PausePanel> panel = myPausePanel;
    PauseButton->onClick.AddListener([panel] {
        if (panel) panel->gameObject()->SetActive(true);
    });
}

void UI_Manager_Garage::ButtonResumePressed(std::function<void()> myAction)
{
    if (!myPausePanel || !myPausePanel->ResumeButton) return;
    engine::Button* resume = myPausePanel->ResumeButton.get();
    resume->onClick.RemoveAllListeners();
    if (myAction) resume->onClick.AddListener(std::move(myAction));
    engine::Ref<UI_PausePanel> panel = myPausePanel;
    // Both are captured as Refs, so a late press does nothing once either is gone.
    engine::Ref<UI_Manager_Garage> self(this);
    resume->onClick.AddListener([panel, self] {
        if (panel && self) self->StartRoutine(panel->AnimationOut());
    });
}
