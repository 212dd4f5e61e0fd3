#pragma once
// What the sound and music services need of the options panel's on/off
// toggle: a slider whose value 1 means on and 0 off, a button over it, and
// the on/off picture. The options toggle widget is one; the services bind
// any such component.

#include <concepts>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

template <typename T>
concept OnOffToggle = std::derived_from<T, engine::Object> && requires(T& t, bool on) {
    { t.slider->SetValue(1.0f) };
    { t.slider->onValueChanged.RemoveAllListeners() };
    { t.sliderButton->onClick.RemoveAllListeners() };
    { t.SetOnOffImage(on) };
};

// Binds a toggle afresh each time its panel opens: drops the run-time
// handlers (the scene's own stay), shows the setting without running
// anything, then routes value changes to onValue and presses to onPress.
template <OnOffToggle Toggle, typename Service>
void BindOnOffToggle(Toggle* toggle, Service* service, bool on, void (Service::*onValue)(float, Toggle*),
                     void (Service::*onPress)(Toggle*))
{
    if (!toggle || !service || !toggle->slider || !toggle->sliderButton) return;
    toggle->sliderButton->onClick.RemoveAllListeners();
    toggle->slider->onValueChanged.RemoveAllListeners();
    toggle->slider->SetValue(on ? 1.0f : 0.0f);
    toggle->SetOnOffImage(on);

    engine::Ref<Service> self = service;
    engine::Ref<Toggle> held = toggle;
    toggle->slider->onValueChanged.AddListener([self, held, onValue](float value) {
        if (self && held) (self.get()->*onValue)(value, held.get());
    });
    toggle->sliderButton->onClick.AddListener([self, held, onPress] {
        if (self && held) (self.get()->*onPress)(held.get());
    });
}
