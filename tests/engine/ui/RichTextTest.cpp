/*
 * Checks the text handling beneath the UI's labels: splitting tagged strings into styled runs,
 * reading colour notations, changing case and converting UTF-8. The tests are tables of input and
 * expected output, with no canvas or engine behind them. For rich text, a base style goes in with
 * the string, and the runs that come back are compared field by field, colours as packed integers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Unicode.h"

using namespace engine;

namespace {

// A run as the table writes it: text, size, colour as 0xRRGGBBAA, bold, underline.
struct Expected {
    // The text to draw, with recognised tags removed.
    std::string text;
    // The resolved size, not the number in the tag: over a base of 40, +18 gives 58, -10 gives 30
    // and 150% gives 60.
    float size;
    uint32_t rgba;
    bool bold;
    bool underline;
};

uint32_t Pack(Color c)
{
    // Rounding to bytes first makes colours comparable exactly, without a float tolerance. Opaque
    // yellow packs to 0xFFFF00FF.
    Color32 q = Color32::From(c);
    // The casts come before the shifts because a byte is promoted to int, and 255 << 24 does not
    // fit a signed 32 bit int.
    return (uint32_t(q.r) << 24) | (uint32_t(q.g) << 16) | (uint32_t(q.b) << 8) | q.a;
}

struct RichCase {
    const char* input;
    // In text order. Tags with no text between them produce no empty run, and an empty input
    // produces none at all.
    std::vector<Expected> runs;
};

constexpr uint32_t W = 0xFFFFFFFF;  // the base colour of the table

// A tag that is not understood stays in the text as typed, while a known closing tag with nothing
// to close disappears.
TEST(RichTextTest, TaggedStringsGiveRuns)
{
    const RichCase cases[] = {
        {"plain", {{"plain", 40, W, false, false}}},
        {"a<b>b</b>c", {{"a", 40, W, false, false}, {"b", 40, W, true, false}, {"c", 40, W, false, false}}},
        {"<u>under</u>", {{"under", 40, W, false, true}}},
        {"<size=20>s</size>n", {{"s", 20, W, false, false}, {"n", 40, W, false, false}}},
        {"<size=+18>big", {{"big", 58, W, false, false}}},
        {"<size=-10>x", {{"x", 30, W, false, false}}},
        {"<size=150%>x", {{"x", 60, W, false, false}}},
        {"<color=yellow>y</color>", {{"y", 40, 0xFFFF00FF, false, false}}},
        {"<color=#00ff00>g", {{"g", 40, 0x00FF00FF, false, false}}},
        {"<COLOR=#FF0000FF>r", {{"r", 40, 0xFF0000FF, false, false}}},
        {"<color=#ffffff80>h", {{"h", 40, 0xFFFFFF80, false, false}}},
        {"<color=\"red\">q", {{"q", 40, 0xFF0000FF, false, false}}},
        // Nested colours close one at a time.
        {"<color=red>a<color=blue>b</color>c</color>d",
         {{"a", 40, 0xFF0000FF, false, false},
          {"b", 40, 0x0000FFFF, false, false},
          {"c", 40, 0xFF0000FF, false, false},
          {"d", 40, W, false, false}}},
        // Misnested: each closing tag closes what it names.
        {"<b><size=+10>Name</b></size>\n\nhi",
         {{"Name", 50, W, true, false}, {"\n\nhi", 40, W, false, false}}},
        // Left open: ends with the text. A second opening colour replaces the first.
        {"<size=+18><color=yellow>Vase\n<color=white></size>nice",
         {{"Vase\n", 58, 0xFFFF00FF, false, false}, {"nice", 40, W, false, false}}},
        // Closing what was never opened is dropped.
        {"</b>x</color></size></u>", {{"x", 40, W, false, false}}},
        // Looks like a tag but is not one: drawn as text.
        {"a < b", {{"a < b", 40, W, false, false}}},
        {"<i>x</i>", {{"<i>x</i>", 40, W, false, false}}},
        {"<size=big>x", {{"<size=big>x", 40, W, false, false}}},
        {"<color=#12345>x", {{"<color=#12345>x", 40, W, false, false}}},
        {"<color=notacolour>x", {{"<color=notacolour>x", 40, W, false, false}}},
        {"1 <3 <b>x", {{"1 <3 ", 40, W, false, false}, {"x", 40, W, true, false}}},
        {"unclosed <b", {{"unclosed <b", 40, W, false, false}}},
        {"", {}},
    };
    TextStyle base;
    // The sizes in the table are worked out from this 40, and W must match the white below; change
    // them together.
    base.size = 40;
    base.color = Color::white();
    for (const auto& c : cases) {
        auto runs = ParseRichText(c.input, base);
        // ASSERT, because the loop indexes both lists by the same i. A wrong count therefore ends
        // the test, and later rows are not run.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(std::string(c.input) + " run " + std::to_string(i));
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size);
            EXPECT_EQ(Pack(runs[i].style.color), c.runs[i].rgba);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].style.underline, c.runs[i].underline);
        }
    }
}

// Short forms double each digit and a missing alpha means opaque: #F80 becomes FF 88 00 with alpha
// FF, and #f80f spells the same out.
TEST(RichTextTest, ColourNotationsAgree)
{
    const char* same[] = {"#F80", "#FF8800", "#ff8800FF", "#f80f"};
    Color first;
    // Checked before the loop, since the other notations are compared with this one.
    ASSERT_TRUE(ParseColor(same[0], &first));
    for (const char* s : same) {
        Color c;
        ASSERT_TRUE(ParseColor(s, &c)) << s;
        EXPECT_EQ(Pack(c), Pack(first)) << s;
    }
}

// Tags get no special treatment: <color=yellow> turns into <COLOR=YELLOW>. The parser accepts a
// tag name in capitals, as the COLOR row of the run table shows.
TEST(UnicodeTest, UpperCasingDoesNotDependOnLocale)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"storage wars", "STORAGE WARS"},
        {"straße café ñ ÿ", "STRAßE CAFÉ Ñ Ÿ"},   // ß has no single capital
        {"žluťoučký kůň", "ŽLUŤOUČKÝ KŮŇ"},      // Latin Extended-A
        {"ıi łódź őű", "II ŁÓDŹ ŐŰ"},              // dotless i goes to I in every locale
        {"αβγ άέήίόύώ ς", "ΑΒΓ ΆΈΉΊΌΎΏ Σ"},
        {"привет ёж їжак ґ", "ПРИВЕТ ЁЖ ЇЖАК Ґ"},
        {"tiếng việt", "TIẾNG VIỆT"},
        {"<color=yellow>x</color> 12%", "<COLOR=YELLOW>X</COLOR> 12%"},
        {"日本", "日本"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperInvariant(c.in), c.out) << c.in;
    // Lower casing has its own string instead of the table read backwards, because upper casing
    // loses information: both ı and i become I, which comes back as i.
    EXPECT_EQ(ToLowerInvariant("ŽLUŤOUČKÝ ΑΒΓ ПРИВЕТ I"), "žluťoučký αβγ привет i");
}

TEST(UnicodeTest, MalformedBytesAreKeptOrReplaced)
{
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one of them.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{0xFFFD});          // cut short
    // Each of the two bytes gets its own replacement character, not one for the pair.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
    // Unlike decoding, upper casing passes the bad byte through unchanged and still converts the
    // letters around it.
    EXPECT_EQ(ToUpperInvariant("a\xFF" "b"), "A\xFF" "B");
    // Counts code points, not bytes: č takes two bytes, so the string is four bytes long.
    EXPECT_EQ(Utf8Length("čau"), 3u);
    // Covers sequences of three, four and one bytes; 𝄞 lies beyond the 16 bit range, so it needs
    // the full width of a char32_t.
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("€𝄞x")), "€𝄞x");
}

} // namespace
