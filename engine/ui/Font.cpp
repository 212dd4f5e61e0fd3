#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
FT_Library Library()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr size_t kMaxCachedGlyphs = 20000;  // scale animations draw many sizes; start afresh past this
} // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    int currentSize26 = -1;
    ~Impl()
    {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path)
{
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;  // fonts stay for the run
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    FT_Library lib = Library();
    if (!lib) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face) {
        Log::Error(Log::Str("Font '", path, "' could not be read"));
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->impl_ = std::make_unique<Impl>();
    f->impl_->face = face;
    f->path_ = path;
    const float upem = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 2048.0f;
    f->ascender_ = static_cast<float>(face->ascender) / upem;
    f->descender_ = static_cast<float>(face->descender) / upem;
    if (face->underline_thickness > 0) {
        f->underlinePosition_ = static_cast<float>(face->underline_position) / upem;
        f->underlineThickness_ = static_cast<float>(face->underline_thickness) / upem;
    }
    cache[path] = f;
    return f;
}

std::shared_ptr<Font> Font::Default() { return Load(kDefaultPath); }
std::shared_ptr<Font> Font::DefaultBold() { return Load(kDefaultBoldPath); }

bool Font::HasGlyph(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

float Font::Advance(char32_t c, float size) const
{
    auto it = advances_.find(c);
    if (it == advances_.end()) {
        FT_Face face = impl_->face;
        float adv = 0;
        if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE) == 0)
            adv = static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
        impl_->currentSize26 = -1;  // the unscaled load dropped the size
        it = advances_.emplace(c, adv).first;
    }
    return it->second * size;
}

const GlyphBitmap& Font::Glyph(char32_t c, float pixelSize) const
{
    int q = std::max(1, static_cast<int>(std::lround(pixelSize * 4.0f)));
    uint64_t key = (static_cast<uint64_t>(c) << 24) | static_cast<uint64_t>(q & 0xFFFFFF);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (glyphs_.size() > kMaxCachedGlyphs) glyphs_.clear();

    GlyphBitmap g;
    FT_Face face = impl_->face;
    int size26 = q * 16;  // quarter pixels to 26.6
    if (impl_->currentSize26 != size26) {
        FT_Set_Char_Size(face, 0, size26, 72, 72);
        impl_->currentSize26 = size26;
    }
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
            } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                for (int x = 0; x < g.width; ++x)
                    g.coverage[static_cast<size_t>(y) * g.width + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            }
        }
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

} // namespace engine
