/*
 * Splits marked-up text into runs of equal style. ParseRichText scans for bracketed tags, keeping
 * counters for bold and underline and stacks for size and colour; the style at any point is the
 * base with these laid over it. A recognised tag flushes the text before it and changes that
 * state, while an unrecognised one stays in the pending text. The helpers above it parse tag
 * values and report failure instead of guessing, which is what makes a malformed tag show up as
 * text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes. A lone or unmatched quote stays, and the value parsers then
// reject it.
std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts "12", "12.5", ".5" and "5.", but not an empty string, a lone dot, a second dot or a
// sign. ParseSize takes signs and units off first.
std::optional<float> ParseNumber(std::string_view v)
{
    if (v.empty()) return std::nullopt;
    // Plain decimal digits with an optional fraction; no exponents, no locale.
    float whole = 0, frac = 0, scale = 0.1f;
    bool digits = false, dot = false;
    for (char c : v) {
        if (c == '.' && !dot) {
            dot = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (dot) {
                frac += static_cast<float>(c - '0') * scale;
                // Each further decimal counts a tenth of the one before: "0.25" adds 2 * 0.1 and
                // then 5 * 0.01.
                scale *= 0.1f;
            } else {
                whole = whole * 10 + static_cast<float>(c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return whole + frac;
}

// The size a <size=...> value gives, relative sizes counted from the base size.
std::optional<float> ParseSize(std::string_view v, float baseSize)
{
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    char sign = 0;
    if (v.front() == '+' || v.front() == '-') {
        sign = v.front();
        v.remove_prefix(1);
    }
    bool percent = false, em = false;
    if (!v.empty() && v.back() == '%') {
        percent = true;
        v.remove_suffix(1);
    } else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") {
        v.remove_suffix(2);
    } else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "em") {
        em = true;
        v.remove_suffix(2);
    }
    auto n = ParseNumber(v);
    if (!n) return std::nullopt;
    float value = *n;
    if (percent || em) {
        // A negative share of the base size has no meaning here, so "-50%" is refused and its tag
        // stays in the text.
        if (sign == '-') return std::nullopt;
        return baseSize * (percent ? value / 100.0f : value);
    }
    if (sign == '+') return baseSize + value;
    // Stops at zero: "-50" from a base of 36 gives 0, not -14.
    if (sign == '-') return std::max(0.0f, baseSize - value);
    return value;
}

// Merging here keeps neighbouring runs different in style, and empty text adds no run, so adjacent
// tags leave nothing between them.
void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style)
{
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style)
        runs.back().text.append(text);
    else
        runs.push_back({std::string(text), style});
}

} // namespace

// *out is written only on success, so a caller keeps its old colour when the value is malformed.
bool ParseColor(std::string_view v, Color* out)
{
    v = Unquote(v);
    if (v.empty()) return false;
    if (v.front() == '#') {
        std::string_view h = v.substr(1);
        // All digits are checked up front, because the lambdas below use HexDigit without looking
        // for its -1.
        for (char c : h)
            if (HexDigit(c) < 0) return false;
        auto pair = [&](size_t i) { return static_cast<float>(HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.0f; };
        // Times 17 repeats the digit, so short and long forms agree: "8" is 136, the same as "88",
        // and "f" is 255.
        auto single = [&](size_t i) { return static_cast<float>(HexDigit(h[i]) * 17) / 255.0f; };
        switch (h.size()) {
        case 3: *out = Color(single(0), single(1), single(2), 1); return true;
        case 4: *out = Color(single(0), single(1), single(2), single(3)); return true;
        case 6: *out = Color(pair(0), pair(2), pair(4), 1); return true;
        case 8: *out = Color(pair(0), pair(2), pair(4), pair(6)); return true;
        // Other lengths fail, among them a bare "#".
        default: return false;
        }
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", {0, 0, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},           {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"green", {0, 1, 0, 1}},
        {"magenta", {1, 0, 1, 1}},        {"orange", {1, 128 / 255.0f, 0, 1}},
        {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
        {"red", {1, 0, 0, 1}},            {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    std::string name = Lower(v);
    for (const auto& n : kNames)
        if (name == n.name) {
            *out = n.color;
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base)
{
    std::vector<TextRun> runs;
    std::vector<float> sizes;
    std::vector<Color> colors;
    int bold = 0, underline = 0;

    // Builds the style from the base each time, so closing the last tag of a kind returns to the
    // base value. A bold base stays bold whatever the tags say.
    auto current = [&] {
        TextStyle s = base;
        if (!sizes.empty()) s.size = sizes.back();
        if (!colors.empty()) s.color = colors.back();
        s.bold = base.bold || bold > 0;
        s.underline = base.underline || underline > 0;
        return s;
    };

    // Applies a tag; false when the text is not a tag we know (it is then drawn).
    auto apply = [&](std::string_view body) -> bool {
        std::string_view name = body, value;
        bool hasValue = false;
        if (size_t eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = body.substr(eq + 1);
            hasValue = true;
        }
        const std::string n = Lower(name);
        if (!hasValue) {
            // Counters rather than flags, so nested tags need as many closings: in
            // "<b><b>x</b>y</b>" the y is still bold. Closing stops at zero, so a stray "</b>"
            // cannot cancel a later "<b>".
            if (n == "b") return ++bold, true;
            if (n == "u") return ++underline, true;
            if (n == "/b") return bold = std::max(0, bold - 1), true;
            if (n == "/u") return underline = std::max(0, underline - 1), true;
            if (n == "/size") {
                if (!sizes.empty()) sizes.pop_back();
                return true;
            }
            if (n == "/color") {
                if (!colors.empty()) colors.pop_back();
                return true;
            }
            return false;
        }
        if (n == "size") {
            // Relative to the base, not to the enclosing tag: "+4" inside another "+4" is still
            // base plus 4.
            auto s = ParseSize(value, base.size);
            if (!s) return false;
            sizes.push_back(*s);
            return true;
        }
        if (n == "color") {
            Color c;
            if (!ParseColor(value, &c)) return false;
            colors.push_back(c);
            return true;
        }
        return false;
    };

    // literalStart marks the first character not yet put into a run, and i is the scan position.
    // Only a recognised tag moves literalStart.
    size_t i = 0, literalStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // Without another '>' there can be no more tags, so the rest is plain text.
        if (close == std::string_view::npos) break;
        if (nextOpen != std::string_view::npos && nextOpen < close) {
            i = nextOpen;  // "a < b <b>": the first '<' is text
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        // Taken before apply changes the state, since the text ahead of the tag belongs to the old
        // style. In "a<b>b</b>" the first tag flushes "a" as plain and the second flushes "b" as
        // bold.
        TextStyle before = current();
        if (apply(body)) {
            Append(runs, text.substr(literalStart, i - literalStart), before);
            literalStart = close + 1;
        }
        i = close + 1;
    }
    // The tail takes whatever style is still open, and an empty tail is dropped by Append.
    Append(runs, text.substr(literalStart), current());
    return runs;
}

} // namespace engine
