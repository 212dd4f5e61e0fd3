/*
 * Picks the format for a colour; the return after the switch catches values cast from outside the
 * enumeration.
 */
#include "game/ui/TextColorExt.h"

std::string TextColorExt::GetTextColorFormat(TextColor color)
{
    switch (color) {
    case TextColor::Green: return GREEN_COLOR_TEXT_FORMAT;
    case TextColor::Red: return RED_COLOR_TEXT_FORMAT;
    case TextColor::White: return WHITE_COLOR_TEXT_FORMAT;
    case TextColor::Yellow: return YELLOW_COLOR_TEXT_FORMAT;
    }
    return DEFALUT_TEXT_FORMAT;
}
