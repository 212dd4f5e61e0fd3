/*
 * Loads font files through FreeType and serves measurements, kept as fractions of the em, and
 * rendered glyphs, cached by character and quarter-pixel size. Loaded fonts stay in a static cache
 * keyed by path. The default faces are looked for on first request and kept until SetSearch drops
 * them. Advance and Glyph work on the same FreeType face, so they share the record of which size
 * is set on it. None of these caches is locked.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {
FT_Library Library()
{
    // The lambda runs once, so a failed start is logged once and the null handle stays. The
    // library is not released here, which lets fonts still held in static caches free their faces
    // at exit.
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

constexpr size_t kMaxCachedGlyphs = 20000;  // scale animations draw many sizes; start afresh past this

Font::Search& CurrentSearch()
{
    static Font::Search search = Font::DefaultSearch();
    return search;
}

// A tried flag beside a null face means the search was made and found nothing; it is not repeated
// until SetSearch resets both.
struct DefaultFaces {
    bool tried = false, boldTried = false;
    std::shared_ptr<Font> regular, bold;
};
DefaultFaces& Faces()
{
    static DefaultFaces faces;
    return faces;
}

bool IsFontFile(const std::filesystem::path& p)
{
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}

// Every font file under the folders, sans faces first (bold ones first when
// bold is wanted), then by path, so the same machine always picks the same one.
std::vector<std::string> FontsUnder(const std::vector<std::string>& folders, bool bold)
{
    std::vector<std::string> found;
    for (const std::string& folder : folders) {
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
        // A folder that cannot be opened sets ec and is skipped. increment writes ec anew, so a
        // failed file query on one entry does not end the walk.
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && IsFontFile(it->path())) found.push_back(it->path().string());
    }
    // Lower is better. The weights 4, 2 and 1 make family outrank boldness and boldness outrank
    // slant. For the regular face, DejaVuSans.ttf scores 0, DejaVuSans-Oblique.ttf 1,
    // DejaVuSans-Bold.ttf 2 and DejaVuSansMono.ttf 4.
    auto rank = [bold](const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        const bool isBold = name.find("Bold") != std::string::npos;
        const bool isSans = name.find("Sans") != std::string::npos && name.find("Mono") == std::string::npos;
        const bool plain = name.find("Italic") == std::string::npos && name.find("Oblique") == std::string::npos;
        return (isSans ? 0 : 4) + (isBold == bold ? 0 : 2) + (plain ? 0 : 1);
    };
    std::stable_sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
        const int ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return found;
}

// The preferred file, else the first font found that reads. Called once per
// face: a missing font is one error line, not one per label.
std::shared_ptr<Font> FindFace(const std::string& preferred, bool bold)
{
    std::error_code ec;
    // Checked before Load, which logs an unreadable file itself; a missing preferred file then
    // gives just one of the lines below.
    if (std::filesystem::is_regular_file(preferred, ec))
        if (auto f = Font::Load(preferred)) return f;
    for (const std::string& path : FontsUnder(CurrentSearch().folders, bold))
        if (auto f = Font::Load(path)) {
            Log::Error(Log::Str("Font '", preferred, "' could not be read: using '", path, "' instead"));
            return f;
        }
    Log::Error(Log::Str("Font '", preferred, "' could not be read and no other font was found: texts are not drawn"));
    return nullptr;
}
} // namespace

Font::Search Font::DefaultSearch()
{
    Search s;
    s.regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    s.bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, otherwise "/fonts" at the root would be searched. The
    // order of the folders does not decide the pick, since FontsUnder sorts everything it finds by
    // rank and path.
    if (xdg && *xdg) s.folders.push_back(std::string(xdg) + "/fonts");
    if (home && *home) {
        s.folders.push_back(std::string(home) + "/.local/share/fonts");
        s.folders.push_back(std::string(home) + "/.fonts");
    }
    // From a table: g++ 12 sees a false overflow in a literal pushed straight into the list.
    static const char* const kSystemFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
    for (const char* folder : kSystemFolders) s.folders.emplace_back(folder);
    return s;
}

void Font::SetSearch(Search search)
{
    CurrentSearch() = std::move(search);
    // Only the chosen faces are forgotten. The cache in Load stays, so a path that loaded or
    // failed before gives the same result again.
    Faces() = {};
}

// Owns the FreeType face and remembers the size last set on it, in 1/64 pixel. -1 means unknown
// and matches no request, because Glyph asks for at least 16.
struct Font::Impl {
    FT_Face face = nullptr;
    int currentSize26 = -1;
    ~Impl()
    {
        if (face) FT_Done_Face(face);
    }
};

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path)
{
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;  // fonts stay for the run
    // The hit may be a stored null: a file that failed once is not opened again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    FT_Library lib = Library();
    if (!lib) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face) {
        Log::Error(Log::Str("Font '", path, "' could not be read"));
        cache[path] = nullptr;  // said once
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->impl_ = std::make_unique<Impl>();
    f->impl_->face = face;
    f->path_ = path;
    // Metrics become fractions of the em: an ascender of 1901 in a 2048-unit font is 0.928, so
    // about 18.6 at size 20. A face that gives no em size is measured against 2048.
    const float upem = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 2048.0f;
    f->ascender_ = static_cast<float>(face->ascender) / upem;
    f->descender_ = static_cast<float>(face->descender) / upem;
    // A font without an underline thickness keeps the defaults from the class.
    if (face->underline_thickness > 0) {
        f->underlinePosition_ = static_cast<float>(face->underline_position) / upem;
        f->underlineThickness_ = static_cast<float>(face->underline_thickness) / upem;
    }
    cache[path] = f;
    return f;
}

std::shared_ptr<Font> Font::Default()
{
    DefaultFaces& faces = Faces();
    if (!faces.tried) {
        faces.tried = true;
        faces.regular = FindFace(CurrentSearch().regular, false);
    }
    return faces.regular;
}

std::shared_ptr<Font> Font::DefaultBold()
{
    DefaultFaces& faces = Faces();
    if (!faces.boldTried) {
        faces.boldTried = true;
        faces.bold = FindFace(CurrentSearch().bold, true);
        if (!faces.bold) faces.bold = Default();  // bold runs then show in the regular face
    }
    return faces.bold;
}

// Index 0 is FreeType's answer for a character the font does not map.
bool Font::HasGlyph(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

float Font::Advance(char32_t c, float size) const
{
    // The cache holds the advance at size 1, so one entry serves all sizes. A character that fails
    // to load is stored with advance 0.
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
    // Rounds to quarter pixels, at least one: 12.3 gives 49, which is drawn at 12.25. Nearby sizes
    // of an animation thus share bitmaps.
    int q = std::max(1, static_cast<int>(std::lround(pixelSize * 4.0f)));
    // The character sits above the low 24 bits, which hold the size, so the two parts cannot mix.
    uint64_t key = (static_cast<uint64_t>(c) << 24) | static_cast<uint64_t>(q & 0xFFFFFF);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Emptied only on a miss, before the new glyph goes in. References handed out earlier end
    // here, so callers must not keep them across calls.
    if (glyphs_.size() > kMaxCachedGlyphs) glyphs_.clear();

    GlyphBitmap g;
    FT_Face face = impl_->face;
    int size26 = q * 16;  // quarter pixels to 26.6
    if (impl_->currentSize26 != size26) {
        // At 72 dpi a point is a pixel, so the size can be passed as it is; width 0 means the same
        // as the height.
        FT_Set_Char_Size(face, 0, size26, 72, 72);
        impl_->currentSize26 = size26;
    }
    // On failure the empty bitmap is still cached, so the load is not tried again.
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            // Rows are pitch bytes apart, which may be more than the width, so they are copied one
            // by one into a tightly packed array.
            const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
            } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20.
                for (int x = 0; x < g.width; ++x)
                    g.coverage[static_cast<size_t>(y) * g.width + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            }
        }
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

} // namespace engine
