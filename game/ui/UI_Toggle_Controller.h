#pragma once
// An on/off toggle: a slider track and a button; the sound and music
// managers read and drive them.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

class UI_Toggle_Controller : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> sliderButton;
    engine::Ref<engine::UiImage> ToggleImage;
    engine::Ref<engine::Text> ToggleText;
    std::shared_ptr<const engine::Sprite> OnSprite;
    std::shared_ptr<const engine::Sprite> OffSprite;

    void SetOnOffImage(bool value);
};
