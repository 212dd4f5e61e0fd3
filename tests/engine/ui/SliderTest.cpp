/*
 * Checks a slider through its two ways in, calls from code and pointer events, by reading back the
 * value, the fill's right anchor and the list of values the listener heard. The fixture builds a
 * new slider for each test, so each starts at 0 with nothing heard.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Slider.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest()
    {
        // 800 units wide centred: 400 px on screen from x 70 to 470.
        UiImage* bg = Box("Slider", root, {}, {800, 60});
        slider = bg->gameObject()->AddComponent<Slider>();
        RectTransform* area = Rect("Fill Area", bg->rectTransform());
        area->Stretch();
        fill = Rect("Fill", area);
        fill->Stretch();
        fill->gameObject()->AddComponent<UiImage>()->color = Color::green();
        slider->fillRect = Ref<RectTransform>(fill);
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueFromCodeNotifiesOnlyWhenItChanges)
{
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(2.0f);  // clamped to 1
    slider->SetValue(1.0f);
    slider->SetValueWithoutNotify(0.5f);
    // The repeated 0.25, the second 1 and the silent 0.5 leave no entry.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);  // the fill shows the silent value too
}

TEST_F(SliderTest, RangesAndWholeNumbers)
{
    slider->SetRange(10, 20);
    EXPECT_FLOAT_EQ(slider->value(), 10);  // 0 moved into the range, heard
    slider->SetWholeNumbers(true);
    slider->SetValue(13.6f);
    EXPECT_FLOAT_EQ(slider->value(), 14);
    // (14 - 10) / (20 - 10) = 0.4, taken from the rounded value, not from 13.6.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    slider->SetNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(slider->value(), 18);  // 17.5 rounds half away from zero
    EXPECT_EQ(heard, (std::vector<float>{10, 14, 18}));
}

TEST_F(SliderTest, PressAndDragMoveTheValue)
{
    events().PointerDown({70 + 100, 480});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    events().PointerMove({70 + 300, 480});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    // The drag goes on past the right edge: (600 - 70) / 400 = 1.325, clamped to 1.
    events().PointerMove({600, 480});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    events().PointerUp({600, 480});
    slider->SetInteractable(false);
    // The left edge stands for 0, so a slider that still took taps would drop from 1 here.
    events().TapScreen(70, 480);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

} // namespace
