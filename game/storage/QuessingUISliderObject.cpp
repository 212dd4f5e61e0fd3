/*
 * Runs one guess over an item, from growing in to removing itself. Initialize stores the settings
 * and activates the object, OnEnable starts the growth and the filling side by side, and Fill ends
 * by asking the stage controller for the text, shrinking and destroying the object. The
 * controller's CurrentlyQuessing flag is up while the slider fills.
 */
#include "game/storage/QuessingUISliderObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/storage/GarageFeedback.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageObject.h"

using engine::NextFrame;
using engine::Routine;
using engine::Vector3;

void QuessingUISliderObject::Initialize(StorageObject* myObject, bool showText, bool useUnscaledTime)
{
    thisStorageItem = myObject;
    ShowText = showText;
    UseUnsaledTime = useUnscaledTime;
    if (rotatingAnimator)
        rotatingAnimator->updateMode = useUnscaledTime ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal;
    // Activation comes last because OnEnable reads UseUnsaledTime.
    gameObject()->SetActive(true);
}

void QuessingUISliderObject::OnEnable()
{
    if (ParentRect) {
        ParentRect->SetLocalScale(Vector3::zero());
        StartRoutine(garage::ScaleTo(ParentRect.get(), 0.5f, 1.0f, UseUnsaledTime));
    }
    StartRoutine(Fill());
    if (mySLider) mySLider->SetValue(0);
    if (StorageItemStageController::instance) StorageItemStageController::instance->CurrentlyQuessing = true;
}

Routine QuessingUISliderObject::Fill()
{
    float elapsed = 0;
    while (elapsed <= QuessTime) {
        elapsed += UseUnsaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        if (mySLider) mySLider->SetValue(elapsed / QuessTime);
        co_await NextFrame();
    }
    // The last step can overshoot, say 1.01 of 1.0 seconds, so the end value is set exactly.
    if (mySLider) mySLider->SetValue(1);
    StorageItemStageController* stages = StorageItemStageController::instance;
    if (ShowText && stages && thisStorageItem) stages->InstantiateQuessingText(thisStorageItem.get());
    // Lowered before the shrinking, so the half second of closing no longer counts as guessing.
    if (stages) stages->CurrentlyQuessing = false;
    if (ParentRect) co_await garage::ScaleTo(ParentRect.get(), 0.5f, 0.0f, UseUnsaledTime);
    engine::GameObject::Destroy(gameObject());
}
