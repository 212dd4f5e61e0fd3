#pragma once
// Rich-text markup: <b>, <u>, <size=N>, <size=+N>, <size=-N>, <size=N%>,
// <color=name>, <color=#RGB[A]>, <color=#RRGGBB[AA]> and their closing tags.
// Parsing is tolerant: a closing tag with nothing open is dropped, tags left
// open end with the text, misnested tags close what they name, and anything
// that looks like a tag but is not one stays in the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle {
    float size = 36;
    Color color = Color::white();
    bool bold = false;
    bool underline = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Runs in order; neighbouring runs of the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (either case), or a colour name
// (black, blue, cyan, gray/grey, green, magenta, orange, purple, red, white, yellow).
bool ParseColor(std::string_view text, Color* out);

} // namespace engine
