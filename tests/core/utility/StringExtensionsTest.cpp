/*
 * Checks how colours become hex codes and how text is wrapped in a colour tag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/StringExtensions.h"
#include "game/core/TextFormat.h"

using engine::Color;

TEST(StringExtensions, ColourCodesAreUpperCaseRRGGBBAA)
{
    struct Case {
        Color colour;
        const char* hex;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is scaled to 255 and rounded: 0.5 gives 127.5, which becomes 80. Values outside
    // 0 to 1 are clamped, and NaN becomes 00.
    for (const Case& c : {Case{{0, 1, 0, 1}, "#00FF00FF"}, Case{{1, 0, 0, 1}, "#FF0000FF"},
                          Case{{0.5f, 0.5f, 0.5f, 0.5f}, "#80808080"}, Case{{0.2f, 0.4f, 0.6f, 0.8f}, "#336699CC"},
                          Case{{0, 0, 0, 0}, "#00000000"}, Case{{-1.0f, 2.0f, nan, 1.0f}, "#00FF00FF"}})
        EXPECT_EQ(StringExtensions::ColorHexFromColor(c.colour), c.hex);
}

TEST(StringExtensions, AddColorOfAPlaceholderFormatsANumberInGreen)
{
    // The placeholder survives the wrapping, so the number can be filled in afterwards.
    const std::string green = StringExtensions::AddColor("{0}", Color(0, 1, 0, 1));
    EXPECT_EQ(green, "<color=#00FF00FF>{0}</color>");
    EXPECT_EQ(FormatText(green + "/30", {"35"}), "<color=#00FF00FF>35</color>/30");
}
