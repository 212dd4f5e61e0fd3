#pragma once
// A text label drawn with FreeType: alignment, word wrapping, best-fit sizing
// between limits, preferred sizes for layout, and rich-text tags. Sizes are
// in canvas units; glyphs are rendered at the pixel size the canvas scale
// gives, so text stays sharp at every screen size.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct PositionedGlyph {
    char32_t codePoint;
    float x, baseline;  // from the top left of the text block, y down
    float size;
    Color color;
    bool colorFromTag;  // else the label's colour
    bool bold;
};

struct TextLine {
    float x = 0, top = 0, width = 0, height = 0, ascent = 0;
    size_t firstGlyph = 0, glyphCount = 0;
};

struct UnderlineSpan {
    float x0, x1, y, thickness;
    Color color;
    bool colorFromTag;
    size_t line;
};

struct TextLayout {
    std::vector<PositionedGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<UnderlineSpan> underlines;
    float width = 0, height = 0;
    float fontSize = 0;  // the base size used (after best fit)
    int brokenWords = 0;  // words split between letters because each alone was wider than the line

    // maxWidth <= 0 lays out without wrapping.
    static TextLayout Build(const std::vector<TextRun>& runs, const Font& regular, const Font& bold, float maxWidth,
                            float lineSpacing);
    // Places the lines in a box of the given size.
    void Align(Vector2 box, TextAnchor anchor);
};

class Text : public Graphic, public LayoutInput {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    bool autoSize() const { return autoSize_; }
    // Best fit: the largest whole size between the limits that fits the rectangle.
    void SetAutoSize(bool on, float minSize = 10, float maxSize = 72);
    // One line that does not fit its box (at the smallest best-fit size) ends
    // in "…" where it is cut, instead of running past the box.
    bool ellipsis() const { return ellipsis_; }
    void SetEllipsis(bool on);
    float fontSizeMin() const { return sizeMin_; }
    float fontSizeMax() const { return sizeMax_; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    void SetFont(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold = nullptr);
    const std::shared_ptr<Font>& font() const { return font_; }

    // The styled runs of the current text.
    std::vector<TextRun> runs() const;
    // Laid out in the current rectangle.
    const TextLayout& layout() const;
    // The base size drawn (differs from fontSize under best fit).
    float renderedFontSize() const { return layout().fontSize; }

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(UiDrawContext& ctx) override;

private:
    std::vector<TextRun> RunsAt(float size) const;
    // The runs cut after `keep` characters, with "…" after them.
    static std::vector<TextRun> CutRuns(const std::vector<TextRun>& runs, size_t keep);
    void Invalidate();

    std::string text_;
    float fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    bool autoSize_ = false;
    bool ellipsis_ = false;
    float sizeMin_ = 10, sizeMax_ = 72;
    float lineSpacing_ = 1;
    std::shared_ptr<Font> font_, bold_;

    mutable uint64_t revision_ = 1;
    mutable uint64_t layoutRevision_ = 0;
    mutable Vector2 layoutBox_;
    mutable TextLayout layout_;
    mutable uint64_t prefWidthRevision_ = 0;
    mutable float prefWidth_ = 0;
    mutable uint64_t prefHeightRevision_ = 0;
    mutable float prefHeightWidth_ = -1;
    mutable float prefHeight_ = 0;
};

} // namespace engine
