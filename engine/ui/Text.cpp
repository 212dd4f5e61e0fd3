/*
 * Lays out rich text in lines and draws it glyph by glyph. Setters raise revision_ through
 * Invalidate, and layout() reuses its result while that number and the box size stay the same. A
 * rebuild goes from RunsAt through TextLayout::Build, and Align then shifts the lines into the
 * box. Auto size and the ellipsis also use Build to measure candidates before the final layout.
 * Draw takes the cached layout, flips it to the rectangle's upward y axis and rasterises it at the
 * current pixel scale.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Unicode.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Untagged runs carry this colour, so the label's own colour can change
// without laying the text out again.
constexpr Color kLabelColor{-1, -1, -1, -1};
// Allows for rounding in summed advances. Without it, a box exactly as wide as its text could wrap
// the last word.
constexpr float kFitSlack = 0.01f;

// Where a line may break: at spaces, after a hyphen inside a word, and on
// either side of a CJK character (those scripts put no spaces between words).
bool IsBreakingSpace(char32_t cp) { return cp == ' ' || cp == 0x200B; }

bool IsCjk(char32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool BreaksBefore(char32_t cp) { return IsCjk(cp); }

bool BreaksAfter(char32_t cp) { return cp == '-' || cp == 0x2010 || cp == 0x2013 || IsCjk(cp); }

// One code point ready for measuring. The pointers lead into the runs and fonts passed to Build,
// so items must not outlive them.
struct Item {
    char32_t cp;
    const TextStyle* style;
    const Font* font;
    float advance;
};

} // namespace

// Works in two passes: the first cuts a flat list of items into line ranges, the second measures
// each range and places its glyphs and underlines. A maxWidth of zero or less leaves newlines as
// the only line breaks. Positions start at the top left with y growing downwards, and Align moves
// them later.
TextLayout TextLayout::Build(const std::vector<TextRun>& runs, const Font& regular, const Font& bold,
                             float maxWidth, float lineSpacing)
{
    TextLayout out;
    std::vector<Item> items;
    for (const auto& run : runs) {
        const Font* f = run.style.bold ? &bold : &regular;
        for (char32_t cp : DecodeUtf8(run.text)) {
            // Dropping carriage returns makes a CR LF pair count as one line break.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            float adv = cp == '\n' || cp == 0x200B ? 0 : f->Advance(cp, run.style.size);
            items.push_back({cp, &run.style, f, adv});
        }
    }
    const bool wrap = maxWidth > 0;
    const float limit = maxWidth + kFitSlack;

    // Break into lines: [begin, end) ranges of items. A line breaks at the last
    // break opportunity that fits; only a word wider than the whole line is split.
    struct Range {
        size_t begin, end;
        const TextStyle* style;  // for the height of an empty line
    };
    // At a space the two differ by one, so the space belongs to neither line. After a hyphen they
    // are equal, and the hyphen stays at the end of its line.
    struct Break {
        size_t end = SIZE_MAX, next = SIZE_MAX;  // the line ends before `end`, the next one starts at `next`
        bool valid() const { return end != SIZE_MAX; }
    };
    std::vector<Range> ranges;
    const TextStyle* lastStyle = runs.empty() ? nullptr : &runs.front().style;
    size_t lineStart = 0;
    float x = 0;
    Break lastBreak;
    auto widthOf = [&](size_t b, size_t e) {
        float w = 0;
        for (size_t k = b; k < e; ++k) w += items[k].advance;
        return w;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        // Kept so that text ending in a newline still gets a height for its last, empty line.
        lastStyle = it.style;
        if (it.cp == '\n') {
            ranges.push_back({lineStart, i, it.style});
            lineStart = i + 1;
            x = 0;
            lastBreak = {};
            continue;
        }
        const bool space = IsBreakingSpace(it.cp);
        // Recorded before the fit test, so a CJK character that overflows can itself move to the
        // next line.
        if (i > lineStart && BreaksBefore(it.cp)) lastBreak = Break{i, i};
        // Spaces may hang past the edge and never force a break. Requiring i > lineStart puts at
        // least one item on each wrapped line, so a character wider than the limit is still placed
        // and the loop ends.
        while (wrap && !space && x + it.advance > limit && i > lineStart) {
            if (lastBreak.valid() && lastBreak.end > lineStart) {
                ranges.push_back({lineStart, lastBreak.end, it.style});
                lineStart = lastBreak.next;
                lastBreak = {};
                // Items passed since the break move to the new line. With a width of 50 and
                // advances of 10, "abc defgh" overflows at e: the line ends after c, and d carries
                // over with x = 10.
                x = widthOf(lineStart, i);
            } else {
                ranges.push_back({lineStart, i, it.style});  // a word wider than the line
                ++out.brokenWords;
                lineStart = i;
                x = 0;
            }
        }
        // Recorded after the fit test, because these breaks lie at or behind a character that has
        // to be placed first. A hyphen counts only after a non-space, so a minus sign following a
        // blank stays with its number.
        if (space)
            lastBreak = Break{i, i + 1};
        else if (BreaksAfter(it.cp) && i > lineStart && !IsBreakingSpace(items[i - 1].cp))
            lastBreak = Break{i + 1, i + 1};
        x += it.advance;
    }
    // Added even when there are no items, so empty text still yields one line.
    ranges.push_back({lineStart, items.size(), lastStyle});

    float top = 0;
    for (const Range& r : ranges) {
        TextLine line;
        line.top = top;
        line.firstGlyph = out.glyphs.size();
        float ascent = 0, descent = 0;
        // Trailing spaces add no width or underline, so right-aligned lines end at their last
        // visible character. They still count towards the line height below.
        size_t visibleEnd = r.end;
        while (visibleEnd > r.begin && IsBreakingSpace(items[visibleEnd - 1].cp)) --visibleEnd;
        for (size_t k = r.begin; k < r.end; ++k) {
            ascent = std::max(ascent, items[k].font->Ascender(items[k].style->size));
            descent = std::max(descent, -items[k].font->Descender(items[k].style->size));
        }
        // A blank line between two newlines has no items to measure, so the style of its newline
        // sets the height.
        if (r.begin == r.end && r.style) {
            ascent = regular.Ascender(r.style->size);
            descent = -regular.Descender(r.style->size);
        }
        line.ascent = ascent;
        line.height = (ascent + descent) * lineSpacing;
        const float baseline = top + ascent;
        float pen = 0;
        for (size_t k = r.begin; k < visibleEnd; ++k) {
            const Item& it = items[k];
            const bool tagged = !(it.style->color == kLabelColor);
            if (!IsBreakingSpace(it.cp))
                out.glyphs.push_back({it.cp, pen, baseline, it.style->size, it.style->color, tagged, it.style->bold});
            if (it.style->underline) {
                float y = baseline - it.font->UnderlinePosition(it.style->size);
                float th = std::max(1.0f, it.font->UnderlineThickness(it.style->size));
                const size_t lineIndex = out.lines.size();
                // Extends the previous bar when it ends where this character starts, at the same
                // height and in the same colour, so a word gets one bar. The exact comparison
                // works because x1 and pen come from the same sum.
                if (!out.underlines.empty() && out.underlines.back().line == lineIndex &&
                    out.underlines.back().x1 == pen && out.underlines.back().y == y &&
                    out.underlines.back().color == it.style->color)
                    out.underlines.back().x1 = pen + it.advance;
                else
                    out.underlines.push_back({pen, pen + it.advance, y, th, it.style->color, tagged, lineIndex});
            }
            pen += it.advance;
        }
        line.width = pen;
        line.glyphCount = out.glyphs.size() - line.firstGlyph;
        out.width = std::max(out.width, pen);
        out.lines.push_back(line);
        top += line.height;
    }
    // The last line needs no spacing below it.
    if (!out.lines.empty()) {
        const TextLine& last = out.lines.back();
        // Takes the spacing out again. Two lines of natural height 20 at spacing 1.5 are 30 + 20 =
        // 50 tall, not 60.
        float natural = lineSpacing != 0 ? last.height / lineSpacing : last.height;
        out.height = last.top + std::max(natural, 0.0f);
    }
    return out;
}

// Adds to the stored positions, so it must run just once on a freshly built layout.
void TextLayout::Align(Vector2 box, TextAnchor anchor)
{
    // The anchor is read as a 3 by 3 grid, with the column as remainder and the row as quotient.
    // Value 5 gives column 2 and row 1, so hx = 1 and vy = 0.5.
    const int a = static_cast<int>(anchor);
    const float hx = static_cast<float>(a % 3) * 0.5f, vy = static_cast<float>(a / 3) * 0.5f;
    const float dy = (box.y - height) * vy;
    for (auto& line : lines) {
        float dx = (box.x - line.width) * hx;
        line.x = dx;
        line.top += dy;
        for (size_t k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
            glyphs[k].x += dx;
            glyphs[k].baseline += dy;
        }
    }
    for (auto& u : underlines) {
        // Needs the loop above to have stored each line's shift in line.x.
        const float dx = u.line < lines.size() ? lines[u.line].x : 0;
        u.x0 += dx;
        u.x1 += dx;
        u.y += dy;
    }
}

Text::Text() : font_(Font::Default()), bold_(Font::DefaultBold()) {}

// Outdates the layout and both preferred sizes at once, since each remembers the revision it was
// made for.
void Text::Invalidate()
{
    ++revision_;
    UiSystem::MarkLayoutDirty();
}

void Text::SetText(std::string text)
{
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Text::SetFontSize(float size)
{
    if (size == fontSize_) return;
    fontSize_ = size;
    Invalidate();
}

void Text::SetAlignment(TextAnchor a)
{
    alignment_ = a;
    Invalidate();
}

void Text::SetWrap(bool on)
{
    wrap_ = on;
    Invalidate();
}

void Text::SetRichText(bool on)
{
    richText_ = on;
    Invalidate();
}

void Text::SetAutoSize(bool on, float minSize, float maxSize)
{
    autoSize_ = on;
    sizeMin_ = std::min(minSize, maxSize);
    sizeMax_ = std::max(minSize, maxSize);
    Invalidate();
}

void Text::SetEllipsis(bool on)
{
    ellipsis_ = on;
    Invalidate();
}

// Keeps the first code points across the runs, with their styles, and appends an ellipsis.
// Counting code points instead of bytes never cuts a UTF-8 sequence. For "Hello world", keeping 7
// gives "Hello w…" and keeping 6 gives "Hello…", as the blank is trimmed.
std::vector<TextRun> Text::CutRuns(const std::vector<TextRun>& runs, size_t keep)
{
    std::vector<TextRun> out;
    for (const TextRun& run : runs) {
        if (keep == 0) break;
        std::u32string text = DecodeUtf8(run.text);
        if (text.size() > keep) text.resize(keep);
        keep -= text.size();
        out.push_back({EncodeUtf8(text), run.style});
    }
    // No blank before the ellipsis.
    while (!out.empty()) {
        std::u32string last = DecodeUtf8(out.back().text);
        while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) last.pop_back();
        if (!last.empty()) {
            out.back().text = EncodeUtf8(last);
            break;
        }
        // A run of nothing but blanks goes entirely, and trimming continues in the one before it.
        out.pop_back();
    }
    // When nothing is left, the first run's style still gives the ellipsis the right size.
    TextStyle style = runs.empty() ? TextStyle{} : (out.empty() ? runs.front().style : out.back().style);
    out.push_back({"\u2026", style});
    return out;
}

void Text::SetLineSpacing(float s)
{
    lineSpacing_ = s;
    Invalidate();
}

void Text::SetFont(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold)
{
    if (regular) font_ = std::move(regular);
    // Set after font_, so a missing bold font falls back to the new regular one.
    bold_ = bold ? std::move(bold) : font_;
    Invalidate();
}

// The marker colour set here makes Build leave a glyph untagged, and runs() replaces it with the
// real colour for callers.
std::vector<TextRun> Text::RunsAt(float size) const
{
    TextStyle base;
    base.size = size;
    base.color = kLabelColor;
    if (!richText_) return {{text_, base}};
    return ParseRichText(text_, base);
}

std::vector<TextRun> Text::runs() const
{
    auto r = RunsAt(autoSize_ ? renderedFontSize() : fontSize_);
    for (auto& run : r)
        if (run.style.color == kLabelColor) run.style.color = color;
    return r;
}

const TextLayout& Text::layout() const
{
    RectTransform* rt = rectTransform();
    Vector2 box = rt ? rt->rect().size() : Vector2{0, 0};
    // The box is compared as well, so a resized rectangle is laid out again without a call to
    // Invalidate.
    if (layoutRevision_ == revision_ && layoutBox_ == box) return layout_;
    if (!font_) {
        layout_ = {};
        return layout_;
    }
    const Font& bold = bold_ ? *bold_ : *font_;
    // Build reads zero as no wrapping, so an empty box passes a tiny width instead.
    const float wrapWidth = wrap_ ? std::max(box.x, 0.001f) : 0;
    float size = fontSize_;
    if (autoSize_) {
        auto fits = [&](float s) {
            TextLayout l = TextLayout::Build(RunsAt(s), *font_, bold, wrapWidth, lineSpacing_);
            // A size that splits a word inside does not fit: a smaller one keeps it whole.
            return l.height <= box.y + kFitSlack && l.width <= box.x + kFitSlack && l.brokenWords == 0;
        };
        // Binary search over whole sizes, relying on smaller sizes fitting whenever a larger one
        // does. For 10 to 20 it tries 15, then 18 if that fits or 12 if not. If none fits, the
        // smallest stays.
        int lo = static_cast<int>(std::ceil(sizeMin_)), hi = static_cast<int>(std::floor(sizeMax_));
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(static_cast<float>(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    layout_ = TextLayout::Build(RunsAt(size), *font_, bold, wrapWidth, lineSpacing_);
    if (ellipsis_ && !wrap_ && layout_.width > box.x + kFitSlack) {
        // The longest start of the text that fits with its ellipsis.
        const std::vector<TextRun> whole = RunsAt(size);
        size_t characters = 0;
        for (const TextRun& run : whole) characters += DecodeUtf8(run.text).size();
        size_t lo = 0, hi = characters;
        while (lo < hi) {
            // Rounds up, because lo = mid would otherwise repeat forever: with lo = 3 and hi = 4,
            // rounding down gives 3 again.
            const size_t mid = (lo + hi + 1) / 2;
            if (TextLayout::Build(CutRuns(whole, mid), *font_, bold, 0, lineSpacing_).width <= box.x + kFitSlack)
                lo = mid;
            else
                hi = mid - 1;
        }
        layout_ = TextLayout::Build(CutRuns(whole, lo), *font_, bold, 0, lineSpacing_);
    }
    // Set only now, as each Build above replaces the whole layout.
    layout_.fontSize = size;
    layout_.Align(box, alignment_);
    layoutRevision_ = revision_;
    layoutBox_ = box;
    return layout_;
}

float Text::preferredWidth() const
{
    if (prefWidthRevision_ == revision_) return prefWidth_;
    if (!font_) return 0;
    // Auto size measures at its largest size, so the result does not depend on the current box.
    const float size = autoSize_ ? sizeMax_ : fontSize_;
    prefWidth_ = TextLayout::Build(RunsAt(size), *font_, bold_ ? *bold_ : *font_, 0, lineSpacing_).width;
    prefWidthRevision_ = revision_;
    return prefWidth_;
}

float Text::preferredHeight() const
{
    RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    // Wrapped height depends on the width, so the width is part of the cache key.
    if (prefHeightRevision_ == revision_ && prefHeightWidth_ == width) return prefHeight_;
    if (!font_) return 0;
    const float size = autoSize_ ? sizeMax_ : fontSize_;
    prefHeight_ = TextLayout::Build(RunsAt(size), *font_, bold_ ? *bold_ : *font_, wrap_ ? std::max(width, 0.001f) : 0,
                                    lineSpacing_)
                      .height;
    prefHeightRevision_ = revision_;
    prefHeightWidth_ = width;
    return prefHeight_;
}

void Text::Draw(UiDrawContext& ctx)
{
    RectTransform* rt = rectTransform();
    if (!rt || !font_ || text_.empty()) return;
    const Color base = DrawColor(ctx);
    const TextLayout& l = layout();
    const Rect r = rt->rect();
    const Matrix4x4 m = ctx.LocalToPixel(rt);
    // Pixels per local unit around the rectangle's centre (perspective changes it).
    const Vector2 centre = r.center();
    // The pixel distance between the centre and a point one unit above it gives the scale. Glyphs
    // are rasterised at that size instead of being stretched.
    const Vector3 a = m.MultiplyPoint({centre.x, centre.y, 0}), b = m.MultiplyPoint({centre.x, centre.y + 1, 0});
    const float pixelsPerUnit = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    if (pixelsPerUnit <= 0) return;
    // Untagged glyphs take the current label colour, so recolouring needs no new layout. Tagged
    // ones keep their own colour but still follow the state tint and the label's alpha.
    auto colorOf = [&](Color c, bool tagged) {
        if (!tagged) return base;
        Color out = c * stateTint;
        out.a *= color.a * ctx.alpha;
        return out;
    };
    const Font& bold = bold_ ? *bold_ : *font_;
    for (const auto& g : l.glyphs) {
        Color c = colorOf(g.color, g.colorFromTag);
        if (c.a <= 0) continue;
        const Font& f = g.bold ? bold : *font_;
        const GlyphBitmap& bm = f.Glyph(g.codePoint, g.size * pixelsPerUnit);
        if (bm.width == 0 || bm.height == 0) continue;
        Vector3 p = m.MultiplyPoint({r.xMin() + g.x, r.yMax() - g.baseline, 0});
        // The pen position is rounded to whole pixels before the bitmap's offsets apply. Pixel y
        // grows downwards, so bm.top is subtracted.
        int px = static_cast<int>(std::lround(p.x)) + bm.left;
        int py = static_cast<int>(std::lround(p.y)) - bm.top;
        ctx.raster->BlitCoverage(bm.coverage.data(), bm.width, bm.height, px, py, Color32::From(c));
    }
    for (const auto& u : l.underlines) {
        Color c = colorOf(u.color, u.colorFromTag);
        // u.y is the middle of the bar, and the rectangle starts at its lower edge, half a
        // thickness below.
        Rect local{r.xMin() + u.x0, r.yMax() - u.y - u.thickness * 0.5f, u.x1 - u.x0, u.thickness};
        ctx.raster->FillQuad(QuadOf(m, local), Color32::From(c));
    }
}

} // namespace engine
