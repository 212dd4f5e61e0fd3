/*
 * The formats keep the {0} placeholder inside their colour tags, so a caller picks one by
 * TextColor first and puts the text in afterwards. A format must keep its {0}, or that text has
 * nowhere to go.
 */
#pragma once
// Rich-text colour formats for "{0}"-style texts.

#include <string>

enum class TextColor : int { Green = 0, Red = 1, White = 2, Yellow = 3 };

class TextColorExt {
public:
    static constexpr const char* DEFALUT_TEXT_FORMAT = "{0}";
    static constexpr const char* GREEN_COLOR_TEXT_FORMAT = "<color=#00ff00ff>{0}</color>";
    static constexpr const char* RED_COLOR_TEXT_FORMAT = "<color=#ff0000ff>{0}</color>";
    static constexpr const char* WHITE_COLOR_TEXT_FORMAT = "<color=#ffffffff>{0}</color>";
    static constexpr const char* YELLOW_COLOR_TEXT_FORMAT = "<color=#FFFF00FF>{0}</color>";

    // Any other value gives the plain "{0}".
    static std::string GetTextColorFormat(TextColor color);
};
