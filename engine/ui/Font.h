#pragma once
// A TrueType font read with FreeType. Measurements come from the font's own
// units so layout does not depend on the pixel size it is drawn at; glyph
// bitmaps are rendered on first use and cached per pixel size.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen position; top counts upwards from the baseline
    std::vector<uint8_t> coverage;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loaded once per path; null (and one log line) when the file cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);

    // Where the default faces come from: the preferred files, else any font
    // under the folders (sans faces first), with one error line naming both.
    struct Search {
        std::string regular, bold;
        std::vector<std::string> folders;
    };
    // DejaVu Sans and DejaVu Sans Bold; the user's and the system's font folders.
    static Search DefaultSearch();
    static void SetSearch(Search search);  // tests; the faces are looked for afresh
    // Null only when no font at all was found (texts are then not drawn).
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();

    const std::string& path() const { return path_; }
    bool HasGlyph(char32_t c) const;

    // In the units of size (the em size).
    float Advance(char32_t c, float size) const;
    float Ascender(float size) const { return ascender_ * size; }
    float Descender(float size) const { return descender_ * size; }  // negative
    float LineHeight(float size) const { return (ascender_ - descender_) * size; }
    float UnderlinePosition(float size) const { return underlinePosition_ * size; }  // negative: below
    float UnderlineThickness(float size) const { return underlineThickness_ * size; }

    // The glyph at a pixel size (quantised to a quarter pixel).
    const GlyphBitmap& Glyph(char32_t c, float pixelSize) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    float ascender_ = 0.8f, descender_ = -0.2f;
    float underlinePosition_ = -0.1f, underlineThickness_ = 0.05f;
    mutable std::unordered_map<char32_t, float> advances_;
    mutable std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
};

} // namespace engine
