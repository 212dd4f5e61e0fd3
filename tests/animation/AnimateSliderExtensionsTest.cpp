/*
 * Runs a slider animation given in points and checks the fractions its change listeners receive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/animation/AnimateSliderExtensions.h"

using namespace engine;

namespace {
struct Host : Component {};
} // namespace

TEST(AnimateSliderExtensionsTest, WritesTheValueOverTheMaximumAndNotifiesListeners)
{
    Engine engine;
    engine.Step(0.25);
    GameObject* go = GameObject::CreateWith<RectTransform>("LevelBar");
    Host* host = go->AddComponent<Host>();
    Slider* slider = go->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });

    // Level points 40 to 80 of 100: the caller gives the start in points.
    auto anim = AnimateSliderExtensions::AnimateSlider(slider, 100, 0.5f, 80);
    // The start is in points like the target, and both are divided by the maximum when written: 40
    // gives 0.4, the halfway 60 gives 0.6, and 80 gives 0.8.
    anim->From(40);
    RoutineHandle h = host->StartRoutine(anim->Run());
    while (h.IsRunning()) engine.Step(0.25);
    EXPECT_EQ(heard, (std::vector<float>{0.4f, 0.6f, 0.8f}));  // the final write repeats 0.8: no second call
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
}
