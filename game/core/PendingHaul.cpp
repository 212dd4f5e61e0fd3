/*
 * Writes a haul as one line of text and reads it back strictly: value 250 with items 3 and 7
 * becomes "250;3,7".
 */
#include "game/core/PendingHaul.h"

#include <charconv>

#include "game/core/records/CollectedObjectSavedData.h"

namespace {
bool Number(std::string_view s, int* out)
{
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // The whole piece must be a number, so "12x" fails, as does one too large for int.
    return ec == std::errc() && end == s.data() + s.size();
}
} // namespace

std::string PendingHaul::Text() const
{
    std::string text = std::to_string(value) + ";";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(items[i]);
    }
    return text;
}

// Gives a haul only if every part is valid; otherwise nothing, with the reason in why if given.
// "250;" is valid and has no items.
std::optional<PendingHaul> PendingHaul::Parse(std::string_view text, std::string* why)
{
    auto fail = [&](const char* w) -> std::optional<PendingHaul> {
        if (why) *why = w;
        return std::nullopt;
    };
    if (text.size() > MaxTextBytes) return fail("too long");
    const size_t semi = text.find(';');
    if (semi == std::string_view::npos) return fail("no value");
    PendingHaul haul;
    if (!Number(text.substr(0, semi), &haul.value) || haul.value < 0) return fail("a bad value");
    std::string_view rest = text.substr(semi + 1);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        int id = 0;
        if (!Number(rest.substr(0, comma), &id) || id < 0 || id >= CollectedObjectsCount) return fail("a bad item id");
        if (haul.items.size() == MaxItems) return fail("too many items");
        haul.items.push_back(id);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
        // A comma must be followed by another id, so "250;3," is refused.
        if (rest.empty()) return fail("a bad item id");
    }
    return haul;
}
