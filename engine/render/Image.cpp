/*
 * Holds pixels as one flat byte array, four bytes each and rows packed without padding, which Row
 * views as Color32. Get, Set and Crop handle coordinates outside the image, whereas Row and
 * FillPixels check nothing and rely on the caller's range. PNG reading and writing go through stb
 * and use four channels; both readers look at the claimed size before decoding.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace engine {

void FillPixels(Color32* first, size_t count, Color32 c)
{
    // Copying the colour's bytes into an integer keeps their order in memory, whatever the
    // platform's endianness.
    uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    auto* bytes = reinterpret_cast<unsigned char*>(first);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    // Unaligned stores, since first may point at any pixel. For 10 pixels this loop writes 8 and
    // the one below the last 2; without SSE2 that loop writes them all.
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i * 4), four);
#endif
    for (; i < count; ++i) std::memcpy(bytes + i * 4, &v, sizeof v);
}

Image::Image(int width, int height, Color32 fill) { Resize(width, height, fill); }

void Image::Resize(int width, int height, Color32 fill)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Widening to size_t before multiplying keeps the byte count of a large image from overflowing
    // int.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    if (fill.r | fill.g | fill.b | fill.a) Fill(fill);  // zeros are there already
}

void Image::Fill(Color32 c) { FillPixels(Row(0), static_cast<size_t>(width_) * height_, c); }

Color32 Image::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return Row(y)[x];
}

void Image::Set(int x, int y, Color32 c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = c;
}

Image Image::Crop(int x, int y, int w, int h) const
{
    // Both corners are clamped, not the size, so a part hanging outside is cut off: on a 10 x 10
    // image, Crop(-2, 8, 5, 5) yields columns 0 to 2 and rows 8 to 9, a 3 x 2 image.
    int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
    // The rows go straight in: the picture is not cleared first only to be overwritten.
    Image out;
    out.width_ = std::max(0, x1 - x0);
    out.height_ = std::max(0, y1 - y0);
    out.pixels_.reserve(static_cast<size_t>(out.width_) * out.height_ * 4);
    for (int yy = y0; yy < y1; ++yy) {
        const uint8_t* row = reinterpret_cast<const uint8_t*>(Row(yy));
        out.pixels_.insert(out.pixels_.end(), row + static_cast<size_t>(x0) * 4, row + static_cast<size_t>(x1) * 4);
    }
    return out;
}

bool Image::WritePng(const std::string& path) const
{
    // An empty image fails without a log entry; a failed write is logged.
    if (empty()) return false;
    if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        Log::Error("Could not write PNG " + path);
        return false;
    }
    return true;
}

namespace {
// Checked before decoding: a small file may claim a huge picture.
bool TooLarge(int w, int h) { return static_cast<int64_t>(w) * h > Image::MaxPixels; }
} // namespace

std::optional<Image> Image::ReadPng(const std::string& path)
{
    int w = 0, h = 0, n = 0;
    // stbi_info reads the size without decoding the pixels. Exactly 4096 x 4096 still passes. When
    // the header can't be read, the limit is skipped and stbi_load decides.
    if (stbi_info(path.c_str(), &w, &h, &n) && TooLarge(w, h)) {
        Log::Error(Log::Str("Could not read PNG ", path, ": ", w, " x ", h, " pixels is more than ", MaxPixels));
        return std::nullopt;
    }
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Could not read PNG " + path);
        return std::nullopt;
    }
    // The pixels are copied into the image's own storage, so stb's buffer must be freed here.
    Image img(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, img.pixels_.begin());
    stbi_image_free(data);
    return img;
}

std::optional<Image> Image::DecodePng(const uint8_t* bytes, size_t size)
{
    int w = 0, h = 0, n = 0;
    // stb takes the length as an int, so a longer buffer is refused before the casts below. Unlike
    // ReadPng, failures here are not logged.
    if (size > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n) && TooLarge(w, h)) return std::nullopt;
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    if (!data) return std::nullopt;
    Image img(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, img.pixels_.begin());
    stbi_image_free(data);
    return img;
}

int CountDifferentPixels(const Image& a, const Image& b, int tolerance)
{
    // Images of different sizes count as wholly different: 4 x 4 against 2 x 2 gives 16.
    if (a.width() != b.width() || a.height() != b.height()) return std::max(a.width() * a.height(), b.width() * b.height());
    int diff = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.Row(y)[x], q = b.Row(y)[x];
            // A pixel counts once however many channels differ. With tolerance 2, channel values
            // 10 and 12 match but 10 and 13 do not.
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance ||
                std::abs(p.a - q.a) > tolerance)
                ++diff;
        }
    return diff;
}

} // namespace engine
