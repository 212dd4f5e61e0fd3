#pragma once
// Texts of the garage screens: a text by its key, and rich text from design
// data made safe to embed in a label's own markup.

#include <string>

#include "game/core/localisation/TextKeys.h"

namespace bidding {

// "" without a text service.
std::string TextOf(TextKey key);

// A name or phrase may carry markup of its own; every tag it opens is closed
// at its end and every stray closing tag is dropped, so that it cannot change
// or end the styles of the label's text around it.
std::string BalancedRichText(const std::string& text);

} // namespace bidding
