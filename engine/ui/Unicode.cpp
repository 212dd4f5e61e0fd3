/*
 * Turns UTF-8 bytes into code points and back, and changes case with fixed rules instead of the
 * locale. Decoding goes through one routine that always moves forward at least one byte, so the
 * loops over a text end even on broken input. Upper-casing is written out as ranges and
 * exceptions; lower-casing of non-ASCII letters looks up a table built by running the upper-case
 * rules backwards, so a new pair added there also needs to lie in the table's scanned ranges. The
 * string versions decode, map and re-encode one code point at a time.
 */
#include "engine/ui/Unicode.h"

#include <unordered_map>

namespace engine {

namespace {

// Needs i < s.size(). On success i moves past the whole sequence; on failure it moves one byte
// only, so a valid character right after a broken lead byte is still found.
char32_t DecodeOne(std::string_view s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text fails here, before the loop below could read past
    // the view.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are malformed.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the number of continuation bytes. C0 80 gives 0, below 0x80, so C0 is
    // refused, and 80 is then refused on its own by the next call.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool Odd(char32_t c) { return (c & 1) != 0; }

// Code points whose upper case is shared with a more common lower-case letter;
// they are not the lower case of that capital.
bool IsVariantLower(char32_t c)
{
    switch (c) {
    case 0x00B5: case 0x0131: case 0x017F: case 0x03C2: case 0x03D0: case 0x03D1:
    case 0x03D5: case 0x03D6: case 0x03F0: case 0x03F1: case 0x01C5: case 0x01C8:
    case 0x01CB: case 0x01F2:
        return true;
    default:
        return false;
    }
}

// Built on first use. It relies on ToUpperInvariant for single code points, which must not call
// back into this table while it is being initialised.
const std::unordered_map<char32_t, char32_t>& LowerTable()
{
    static const std::unordered_map<char32_t, char32_t> table = [] {
        std::unordered_map<char32_t, char32_t> t;
        auto add = [&t](char32_t from, char32_t to) {
            for (char32_t c = from; c <= to; ++c) {
                // emplace keeps the first entry for a capital, so a variant met early would win:
                // without this skip 0x03A3 would lower to final sigma 0x03C2 instead of 0x03C3.
                if (IsVariantLower(c)) continue;
                char32_t u = ToUpperInvariant(c);
                if (u != c) t.emplace(u, c);
            }
        };
        add(0x0000, 0x0587);
        add(0x1E00, 0x1EFF);
        add(0xFF41, 0xFF5A);
        return t;
    }();
    return table;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // One code point takes at least one byte, so the byte count is an upper bound and the string
    // does not regrow.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) out.push_back(DecodeOne(text, i));
    return out;
}

size_t Utf8Length(std::string_view text)
{
    size_t n = 0, i = 0;
    while (i < text.size()) {
        DecodeOne(text, i);
        ++n;
    }
    return n;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Surrogates and values above 0x10FFFF have no UTF-8 form; replacing them keeps the output
    // decodable.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    // Only a lower bound: a code point can take up to four bytes.
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

char32_t ToUpperInvariant(char32_t c)
{
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c < 0x100) {
        if (c == 0xB5) return 0x039C;
        if (c == 0xFF) return 0x0178;
        // 0xF7 is the division sign, and 32 below it is the multiplication sign, not a capital.
        // 0xE9 gives 0xC9.
        if (c >= 0xE0 && c != 0xF7) return c - 32;
        return c;
    }
    if (c < 0x180) {  // Latin Extended-A
        if (c == 0x0131) return 'I';
        if (c == 0x017F) return 'S';
        // In these runs the capital is even and its small letter is the next odd value: 0x0101
        // gives 0x0100.
        if (c <= 0x012F || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) return Odd(c) ? c - 1 : c;
        // Here the parity is reversed, with odd capitals: 0x013A gives 0x0139. 0x0138 and 0x0149
        // sit between the runs and stay unchanged.
        if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return Odd(c) ? c : c - 1;
        return c;
    }
    if (c < 0x250) {  // the regular pairs of Latin Extended-B
        switch (c) {
        // These letters have three forms: capital, title case and small. Both others map to the
        // full capital.
        case 0x01C5: case 0x01C6: return 0x01C4;
        case 0x01C8: case 0x01C9: return 0x01C7;
        case 0x01CB: case 0x01CC: return 0x01CA;
        case 0x01F2: case 0x01F3: return 0x01F1;
        case 0x01F5: return 0x01F4;
        default: break;
        }
        if (c >= 0x01CD && c <= 0x01DC) return Odd(c) ? c : c - 1;
        if ((c >= 0x01DE && c <= 0x01EF) || (c >= 0x01F8 && c <= 0x021F) || (c >= 0x0222 && c <= 0x0233))
            return Odd(c) ? c - 1 : c;
        return c;
    }
    if (c >= 0x0370 && c < 0x0400) {  // Greek
        switch (c) {
        case 0x03AC: return 0x0386;
        case 0x03AD: case 0x03AE: case 0x03AF: return c - 0x25;
        case 0x03C2: return 0x03A3;
        case 0x03CC: return 0x038C;
        case 0x03CD: case 0x03CE: return c - 0x3F;
        case 0x03D0: return 0x0392;
        case 0x03D1: return 0x0398;
        case 0x03D5: return 0x03A6;
        case 0x03D6: return 0x03A0;
        case 0x03F0: return 0x039A;
        case 0x03F1: return 0x03A1;
        default: break;
        }
        // 0x03C2 is left out because 32 below it is no letter; the switch has already sent it to
        // 0x03A3.
        if ((c >= 0x03B1 && c <= 0x03C1) || (c >= 0x03C3 && c <= 0x03CB)) return c - 32;
        if (c >= 0x03D8 && c <= 0x03EF) return Odd(c) ? c - 1 : c;
        return c;
    }
    if (c >= 0x0400 && c < 0x0530) {  // Cyrillic and its supplement
        if (c >= 0x0430 && c <= 0x044F) return c - 32;
        if (c >= 0x0450 && c <= 0x045F) return c - 80;
        // The small partner of 0x04C0 lies after the run 0x04C1 to 0x04CE, so neither parity rule
        // can reach it.
        if (c == 0x04CF) return 0x04C0;
        if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F))
            return Odd(c) ? c - 1 : c;
        if (c >= 0x04C1 && c <= 0x04CE) return Odd(c) ? c : c - 1;
        return c;
    }
    if (c >= 0x0561 && c <= 0x0586) return c - 48;  // Armenian
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return Odd(c) ? c - 1 : c;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;  // full-width Latin
    return c;
}

char32_t ToLowerInvariant(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    const auto& t = LowerTable();
    auto it = t.find(c);
    return it == t.end() ? c : it->second;
}

std::string ToUpperInvariant(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        char32_t c = DecodeOne(text, i);
        // U+FFFD can mean a bad byte or a real replacement character in the text. Comparing the
        // source bytes with its encoding, EF BF BD, tells them apart.
        if (c == 0xFFFD && text.substr(start, i - start) != "\xEF\xBF\xBD")
            out.append(text.substr(start, i - start));  // keep bytes we could not read
        else
            AppendUtf8(out, ToUpperInvariant(c));
    }
    return out;
}

std::string ToLowerInvariant(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        char32_t c = DecodeOne(text, i);
        if (c == 0xFFFD && text.substr(start, i - start) != "\xEF\xBF\xBD")
            out.append(text.substr(start, i - start));
        else
            AppendUtf8(out, ToLowerInvariant(c));
    }
    return out;
}

} // namespace engine
