/*
 * Turns a colour into hex digits, one channel at a time, and wraps text in the colour tag built
 * from them.
 */
#include "game/core/StringExtensions.h"

#include <cmath>

namespace {

// 0..1 to 0..255 the way the platform's colour conversion rounds: halves to even.
int Channel(float value)
{
    if (!(value > 0.0f)) return 0;  // negative or NaN
    if (value >= 1.0f) return 255;
    // nearbyint follows the current rounding mode, halves to even by default: 0.5 gives 127.5,
    // then 128, written as "80".
    return static_cast<int>(std::nearbyint(value * 255.0f));
}

} // namespace

std::string StringExtensions::AddColor(const std::string& text, engine::Color color)
{
    return "<color=" + ColorHexFromColor(color) + ">" + text + "</color>";
}

std::string StringExtensions::ColorHexFromColor(engine::Color color)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (float channel : {color.r, color.g, color.b, color.a}) {
        const int v = Channel(channel);
        hex += kDigits[v >> 4];
        hex += kDigits[v & 15];
    }
    return hex;
}
