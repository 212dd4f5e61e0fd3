#pragma once
// The little slider that fills over a tapped item before its estimate shows;
// it destroys itself once it has shrunk away.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

class StorageObject;

class QuessingUISliderObject : public engine::Component {
public:
    engine::Ref<engine::RectTransform> ParentRect;
    engine::Ref<engine::Slider> mySLider;
    engine::Ref<StorageObject> thisStorageItem;
    float QuessTime = 1.0f;
    bool ShowText = true;
    bool UseUnsaledTime = false;
    engine::Ref<engine::Animator> rotatingAnimator;  // optional spinner

    void Initialize(StorageObject* myObject, bool ShowText, bool useUnscaledTime);
    void OnEnable() override;

private:
    engine::Routine Fill();
};
