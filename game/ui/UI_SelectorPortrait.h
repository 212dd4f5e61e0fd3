#pragma once
// What the portrait radio group needs of a portrait button. The garage's
// opponent card derives from it and supplies the bidder it stands for; the
// selection bounces live here, all in real time so they play under panels
// that stop game time.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

class UI_SelectorPortrait : public engine::Component {
public:
    engine::Ref<engine::UiImage> FaceImage;
    std::string OpponentName;
    engine::Ref<engine::Button> ImageButton;
    engine::Ref<engine::RectTransform> Parent;  // scaled to show the selection
    engine::RoutineHandle CurrentRoutine;

    void SelectButton();          // to 1.2, Out Back
    void DeSelectButton();        // to 0.8, In Back
    void AnimateToDefaultScale(); // to 1.0, linear

    // The bidder behind the portrait; none by default.
    virtual float KickoutSoundPitch() const { return 1.0f; }
    virtual void DeactivatePlayer() {}
    virtual std::shared_ptr<const engine::Sprite> DisabledFace() const { return nullptr; }

private:
    void ScaleParent(float scale, bool eased, bool grow);
};
