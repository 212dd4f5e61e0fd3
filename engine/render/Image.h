#pragma once
// An RGBA8 image, row 0 at the top. The frame, render targets, sprites and
// read-backs all use it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// count pixels from first set to one colour, sixteen bytes a store (a plain loop over
// Color32 stays one pixel a store).
void FillPixels(Color32* first, size_t count, Color32 c);

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    void Resize(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    void Fill(Color32 c);

    // x from the left, y from the top; out-of-range reads give transparent black.
    Color32 Get(int x, int y) const;
    void Set(int x, int y, Color32 c);
    Color32* Row(int y) { return reinterpret_cast<Color32*>(pixels_.data()) + static_cast<size_t>(y) * width_; }
    const Color32* Row(int y) const
    {
        return reinterpret_cast<const Color32*>(pixels_.data()) + static_cast<size_t>(y) * width_;
    }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    // A copy of a rectangle; the rectangle is clamped to the image.
    Image Crop(int x, int y, int w, int h) const;

    bool WritePng(const std::string& path) const;
    // Pictures of more pixels are refused before they are decoded (a small file may claim
    // 12000 x 12000).
    static constexpr int64_t MaxPixels = int64_t{4096} * 4096;
    static std::optional<Image> ReadPng(const std::string& path);
    static std::optional<Image> DecodePng(const uint8_t* bytes, size_t size);

    bool operator==(const Image& o) const
    {
        return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Pixels whose channels differ by more than tolerance.
int CountDifferentPixels(const Image& a, const Image& b, int tolerance = 0);

} // namespace engine
