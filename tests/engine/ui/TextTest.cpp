/*
 * Lays out labels and checks the resulting lines, glyphs and font sizes, and renders some of them
 * to count coloured pixels. The usual path is to build a label in a box of known size, change its
 * text, box or flags, and read the layout or rendered size again, which must already reflect the
 * change. Where a box has to fit a certain word, a probe label is measured at run time, so the
 * width suits whichever font is loaded. The font search is shared static state, so the test that
 * replaces it also puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Unicode.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class TextTest : public UiFixture {
protected:
    Text* Label(const std::string& s, Vector2 size, float fontSize = 40)
    {
        Text* t = Rect("Label", root, {}, size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
};

TEST_F(TextTest, WrapsAtSpacesAndKeepsHardBreaks)
{
    Text* t = Label("one two three four", {1000, 400});
    ASSERT_EQ(t->layout().lines.size(), 1u);
    const float oneLine = t->preferredWidth();
    // At 60% of the full width the text needs two lines, and resizing the box alone must bring
    // about the new layout.
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({oneLine * 0.6f, 400});
    const auto& wrapped = t->layout();
    ASSERT_EQ(wrapped.lines.size(), 2u);
    for (const auto& line : wrapped.lines) EXPECT_LE(line.width, oneLine * 0.6f + 0.01f);
    // The preferred width ignores wrapping; the preferred height follows the width.
    EXPECT_FLOAT_EQ(t->preferredWidth(), oneLine);
    EXPECT_NEAR(t->preferredHeight(), wrapped.height, 1e-3f);
    // The empty line between the two breaks counts as a line of its own, hence three.
    t->SetText("a\n\nb");
    EXPECT_EQ(t->layout().lines.size(), 3u);
    t->SetWrap(false);
    t->SetText("one two three four");
    EXPECT_EQ(t->layout().lines.size(), 1u);
}

TEST_F(TextTest, WordLongerThanLineBreaksBetweenLetters)
{
    Text* t = Label("abcdefghijklmnopqrstuvwxyz", {200, 800});
    const auto& l = t->layout();
    EXPECT_GT(l.lines.size(), 2u);
    size_t glyphs = 0;
    for (const auto& line : l.lines) {
        EXPECT_LE(line.width, 200.01f);
        glyphs += line.glyphCount;
    }
    // All 26 letters are still there and nothing was added, such as a hyphen at a break.
    EXPECT_EQ(glyphs, 26u);
}

// Each laid-out line as the letters it draws (spaces draw no glyph).
std::vector<std::string> LineLetters(const TextLayout& l)
{
    std::vector<std::string> out;
    for (const auto& line : l.lines) {
        std::u32string letters;
        // A line holds no glyphs itself, only a start and a count into the layout's common glyph
        // list.
        for (size_t k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) letters += l.glyphs[k].codePoint;
        out.push_back(EncodeUtf8(letters));
    }
    return out;
}

TEST_F(TextTest, LinesBreakBetweenWordsInEveryScript)
{
    struct Case {
        const char* text;
        const char* widest;  // the box is as wide as this at the label's size
        std::vector<std::string> lines;
        int broken;
    };
    // Spaces and the zero-width space allow a break but draw nothing, so they are absent from the
    // expected lines. A hyphen stays at the end of its line, and the Chinese and Japanese text may
    // break between any two of these characters: five in a box two wide give 2, 2 and 1.
    const Case cases[] = {
        {"Přihodit Přihodit", "Přihodit", {"Přihodit", "Přihodit"}, 0},
        {"Žluťoučký kůň úpěl", "Žluťoučký kůň", {"Žluťoučkýkůň", "úpěl"}, 0},
        {"well-known words", "well-known", {"well-known", "words"}, 0},
        {"up-to-date news", "up-to-", {"up-to-", "date", "news"}, 0},
        {"中文日本語", "中文", {"中文", "日本", "語"}, 0},
        {"ab\u200Bcd", "ab", {"ab", "cd"}, 0},
        {"Přihodit", "Přiho", {"Přiho", "dit"}, 1},  // alone wider than the box: split
    };
    for (const Case& c : cases) {
        Text* probe = Label(c.widest, {10, 10});
        probe->SetWrap(false);
        // The extra unit keeps float rounding from pushing out the very word that sets the width.
        Text* t = Label(c.text, {probe->preferredWidth() + 1, 800});
        EXPECT_EQ(LineLetters(t->layout()), c.lines) << c.text << " in " << c.widest;
        // Counts words split inside; a break after a hyphen or between ideographs is not one.
        EXPECT_EQ(t->layout().brokenWords, c.broken) << c.text;
    }
}

TEST_F(TextTest, BestFitShrinksAWordRatherThanSplitIt)
{
    Text* probe = Label("Přihodit", {10, 10}, 30);
    probe->SetWrap(false);
    // Two lines of a split word would fit the height at a larger size.
    Text* t = Label("Přihodit", {probe->preferredWidth() + 1, 200});
    t->SetAutoSize(true, 10, 60);
    EXPECT_EQ(LineLetters(t->layout()), std::vector<std::string>{"Přihodit"});
    // The word fits at 30 by construction. Its width grows roughly with the size, so one spare
    // unit cannot carry it to 36.
    EXPECT_GE(t->renderedFontSize(), 30);
    EXPECT_LT(t->renderedFontSize(), 36);
    // Where even the smallest size cannot hold the word, it is split at that size.
    t->SetText("Nejpřesvědčivější");
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({40, 200});
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 10);
    EXPECT_GT(t->layout().brokenWords, 0);
}

// A name on one line: it shrinks first; what still runs past the box is cut
// with an ellipsis, and a text that fits is left whole.
TEST_F(TextTest, OneLineTooLongForItsBoxEndsInAnEllipsis)
{
    Text* probe = Label("Maximilian Stone", {10, 10}, 40);
    probe->SetWrap(false);
    const float whole = probe->preferredWidth();

    // Half the width at a fixed size of 40, with wrapping off, leaves cutting as the only way to
    // fit.
    Text* t = Label("Maximilian Stone", {whole * 0.5f, 60}, 40);
    t->SetWrap(false);
    t->SetEllipsis(true);
    const std::vector<std::string> lines = LineLetters(t->layout());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(t->layout().width, whole * 0.5f + 0.01f);
    // Decoded so that back() is a whole character; the ellipsis takes three bytes in UTF-8.
    const std::u32string shown = DecodeUtf8(lines[0]);
    ASSERT_GT(shown.size(), 1u);
    EXPECT_EQ(shown.back(), U'\u2026');
    // rfind with position 0 tests for a prefix: the start of the name is kept and its end is cut.
    EXPECT_EQ(lines[0].rfind("Maxi", 0), 0u) << lines[0];

    // Shrinking comes first: at 60% of the size it fits whole.
    t->SetAutoSize(true, 24, 40);
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({whole * 0.7f, 60});
    EXPECT_EQ(LineLetters(t->layout()), std::vector<std::string>{"MaximilianStone"});

    t->SetText("Zoe Tester");
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({whole, 60});
    EXPECT_EQ(LineLetters(t->layout()), std::vector<std::string>{"ZoeTester"});
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 40);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox)
{
    Text* t = Label("Hi", {600, 300});
    const float w = t->preferredWidth();
    const float h = t->layout().height;
    struct Case {
        TextAnchor anchor;
        // Offsets from the box's upper left corner, with top growing downwards: the lowest line
        // sits at 300 - h.
        float x, top;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, (600 - w) / 2, (300 - h) / 2},
        {TextAnchor::LowerRight, 600 - w, 300 - h},
    };
    for (const auto& c : cases) {
        t->SetAlignment(c.anchor);
        const auto& line = t->layout().lines.at(0);
        EXPECT_NEAR(line.x, c.x, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(line.top, c.top, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, BestFitPicksLargestSizeWithinLimits)
{
    Text* t = Label("A fairly long sentence that must fit", {400, 120});
    t->SetAutoSize(true, 12, 60);
    // The size is not known beforehand, so it is bracketed: it fits the box here, and one unit
    // more must overflow it below.
    const float size = t->renderedFontSize();
    EXPECT_GE(size, 12);
    EXPECT_LT(size, 60);
    const auto& l = t->layout();
    EXPECT_LE(l.height, 120.01f);
    EXPECT_LE(l.width, 400.01f);
    // One size more no longer fits.
    Text* bigger = Label(t->text(), {400, 120}, size + 1);
    EXPECT_TRUE(bigger->layout().height > 120 || bigger->layout().width > 400);
    // A short text stops at the upper limit, an impossible one at the lower.
    t->SetText("ok");
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 60);
    // One unbroken word of 500 letters overflows the box even at 12, so the search ends at the
    // lower limit.
    t->SetText(std::string(500, 'w'));
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 12);
}

TEST_F(TextTest, RichSizesChangeLineHeightAndBoldIsWider)
{
    Text* plain = Label("Name", {800, 400});
    // The tags close in crossed order and must still be understood. The +10 adds to the label's
    // 40, and 50 / 40 = 1.25 already exceeds the factor of 1.2 checked below.
    Text* rich = Label("<b><size=+10>Name</b></size>", {800, 400});
    EXPECT_GT(rich->preferredWidth(), plain->preferredWidth() * 1.2f);
    EXPECT_GT(rich->layout().height, plain->layout().height);
    rich->SetRichText(false);
    // With rich text off the tags are drawn as plain characters. The string is ASCII without
    // spaces, so its length equals the glyph count, 28.
    EXPECT_EQ(rich->layout().glyphs.size(), std::string("<b><size=+10>Name</b></size>").size());
}

TEST_F(TextTest, DrawsInItsColourAndTagColours)
{
    Text* t = Label("<color=#00ff00>II</color>II", {1000, 200}, 80);
    // The tag's colour has to replace this one: green multiplied by red would give black and no
    // green pixels.
    t->color = Color::red();
    t->SetAlignment(TextAnchor::MiddleLeft);
    Image frame = Render();
    int red = 0, green = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color32 c = frame.Get(x, y);
            // The limits leave out the black background and the dim, partly covered pixels at the
            // letters' edges.
            if (c.r > 200 && c.g < 50) ++red;
            if (c.g > 200 && c.r < 50) ++green;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(green, 50);
}

TEST_F(TextTest, MissingFontFallsBackToAnyFontFoundAndSaysSoOnce)
{
    // A folder holding one font under another name, and an empty one.
    const std::filesystem::path base = std::filesystem::path(STORAGE_BINARY_DIR) / "font-fallback-test";
    // Leftovers of an earlier run must go first, since copy_file fails when its target exists.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "fonts/some");
    std::filesystem::create_directories(base / "empty");
    // Kept for the restore at the end, without which later tests in the same process would search
    // the test folders.
    const Font::Search usual = Font::DefaultSearch();
    std::filesystem::copy_file(usual.regular, base / "fonts/some/Spare.ttf");
    struct Case {
        const char* folder;
        bool drawn;
    } cases[] = {{"fonts", true}, {"empty", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Font::SetSearch({(base / "missing/Regular.ttf").string(), (base / "missing/Bold.ttf").string(),
                         {(base / c.folder).string()}});
        // Opened before any label can look for a font, and anew for each case, so each count
        // covers one search only.
        LogCapture log;
        std::vector<Text*> labels;
        // Twenty labels each need both the regular and the bold face, so a message per label would
        // be counted 20 times instead of once.
        for (int i = 0; i < 20; ++i) labels.push_back(Label("<b>II</b>II", {1000, 200}, 80));
        for (Text* t : labels) t->color = Color::red();
        Image frame = Render();
        int red = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.Get(x, y).r > 200) ++red;
        EXPECT_EQ(red > 50, c.drawn);
        EXPECT_EQ(log.Count("Regular.ttf' could not be read"), 1u);
        EXPECT_EQ(log.Count("Bold.ttf' could not be read"), 1u);
        // Only this case has a font to ask for its path.
        if (c.drawn) {
            EXPECT_EQ(labels[0]->font()->path(), (base / "fonts/some/Spare.ttf").string());
        }
        // The labels stay under the canvas after the vector is gone; left active, their red
        // letters would be counted in the next case.
        for (Text* t : labels) t->gameObject()->SetActive(false);
    }
    Font::SetSearch(usual);
}

} // namespace
