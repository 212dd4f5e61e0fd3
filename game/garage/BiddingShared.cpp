/*
 * Looks up garage texts and balances the markup in design strings. BalancedRichText makes one pass
 * with a stack of open tags, then closes what is left.
 */
#include "game/garage/BiddingShared.h"

#include <vector>

#include "game/core/localisation/LocalizationManager.h"

namespace bidding {

std::string TextOf(TextKey key)
{
    return LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(key) : std::string();
}

namespace {

// The tag names the label's markup knows; anything else is plain text.
bool KnownTag(const std::string& name) { return name == "b" || name == "u" || name == "size" || name == "color"; }

} // namespace

// For example, "<b>Old</u> box" puts b on the stack, drops </u> because it does not match b, and
// adds </b> at the end, giving "<b>Old box</b>".
std::string BalancedRichText(const std::string& text)
{
    std::string out;
    std::vector<std::string> open;
    size_t i = 0;
    while (i < text.size()) {
        const size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
        if (close == std::string::npos) {
            out += text[i++];
            continue;
        }
        const std::string inner = text.substr(i + 1, close - i - 1);
        const bool closing = !inner.empty() && inner[0] == '/';
        // The value after '=' is cut off, so </size> matches <size=20>.
        std::string name = closing ? inner.substr(1) : inner.substr(0, inner.find('='));
        if (!KnownTag(name) || (closing && inner.find('=') != std::string::npos)) {
            // Only the '<' is copied, and scanning resumes right after it, so in "<<b>" the real
            // tag is still found.
            out += text[i++];
            continue;
        }
        if (!closing) {
            open.push_back(name);
            out += text.substr(i, close - i + 1);
        } else if (!open.empty() && open.back() == name) {
            open.pop_back();
            out += text.substr(i, close - i + 1);
        }  // a closing tag that does not end the innermost open one is dropped
        i = close + 1;
    }
    // Innermost first, to keep the nesting right.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
    return out;
}

} // namespace bidding
