#pragma once
// The items of the units bought on a visit and not yet settled by the findings panel, with
// what they sell for. Kept in the store beside the slots ("PendingHaul", "<value>;<id>,<id>...")
// and written in the same write as the payment, so a quit settles it and a kill leaves it to
// be settled at the next start.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PendingHaul {
    static constexpr const char* Key = "PendingHaul";
    // A haul is the items of a few units: a longer text is not the game's.
    static constexpr size_t MaxTextBytes = 64 * 1024;
    static constexpr size_t MaxItems = 2000;

    int value = 0;
    std::vector<int> items;

    bool empty() const { return items.empty() && value == 0; }
    std::string Text() const;
    // Null (with why) for a text the game does not write.
    static std::optional<PendingHaul> Parse(std::string_view text, std::string* why);
};
