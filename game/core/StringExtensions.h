#pragma once
// Rich-text helpers.

#include <string>

#include "engine/core/Math.h"

class StringExtensions {
public:
    // "<color=#RRGGBBAA>" + text + "</color>".
    static std::string AddColor(const std::string& text, engine::Color color);
    // "#" and the colour as eight upper-case hex digits, red, green, blue, alpha.
    static std::string ColorHexFromColor(engine::Color color);
};
