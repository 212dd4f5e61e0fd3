/*
 * Scans the format once from left to right, copying plain characters and replacing numbered
 * placeholders. Inserted arguments are not scanned again, so braces inside them stay as they are.
 */
#include "game/core/TextFormat.h"

#include <cctype>

std::string FormatText(const std::string& format, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // At most five digits are read, which keeps index small; a sixth one makes the
            // placeholder malformed.
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && j - i < 6) {
                index = index * 10 + static_cast<size_t>(format[j] - '0');
                digits = true;
                ++j;
            }
            // Alignment and format parts ("{0,5}", "{0:00}") are not used by the game's texts: skipped.
            size_t close = format.find('}', j);
            // Reading format[j] is in range here, because close was found at or after j.
            bool wellFormed = digits && close != std::string::npos && (close == j || format[j] == ':' || format[j] == ',');
            if (wellFormed && index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        // A rejected placeholder also ends up here: only its brace is copied and the scan goes on
        // behind it, so with one argument "{1} {0}" keeps "{1}" and still fills the rest.
        out += c;
    }
    return out;
}
