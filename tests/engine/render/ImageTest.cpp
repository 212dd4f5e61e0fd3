#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

using namespace engine;

TEST(ImageTest, FillPixelsSetsExactlyItsRunWhateverItsLengthAndStart)
{
    // Runs shorter than, equal to and longer than a sixteen-byte store, from every start in one.
    const Color32 background(1, 2, 3, 4), paint(200, 100, 50, 25);
    for (int start = 0; start < 4; ++start)
        for (int count = 0; count <= 13; ++count) {
            Image row(20, 1, background);
            FillPixels(row.Row(0) + start, static_cast<size_t>(count), paint);
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= start && x < start + count;
                const Color32 got = row.Get(x, 0), want = inside ? paint : background;
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                    << "start " << start << ", count " << count << ", pixel " << x;
            }
        }
}

namespace {
// The signature and header of a PNG claiming `w` x `h` pixels of RGBA, then a few bytes of
// picture data: what a small crafted file looks like before it is decoded.
std::vector<uint8_t> ClaimedPng(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // depth, RGBA, methods, CRC
    b.insert(b.end(), {0, 0, 0, 8, 'I', 'D', 'A', 'T', 0x78, 0x9C, 0x63, 0, 0, 0, 0, 0});
    return b;
}
} // namespace

// A picture's pixel count is checked before it is decoded: a file of a few bytes claiming
// 12000 x 12000 is refused, read from memory or from a file, and says why.
TEST(ImageTest, APictureOfMoreThanTheMostPixelsIsRefusedBeforeDecoding)
{
    const std::vector<uint8_t> huge = ClaimedPng(12000, 12000);
    EXPECT_FALSE(engine::Image::DecodePng(huge.data(), huge.size()));
    const std::string path = std::string(STORAGE_BINARY_DIR) + "/claimed_12000.png";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));
    }
    engine::LogCapture log;
    EXPECT_FALSE(engine::Image::ReadPng(path));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("12000 x 12000 pixels is more than"), std::string::npos);

    // A picture within the cap still reads.
    engine::Image small(4, 3);
    const std::string smallPath = std::string(STORAGE_BINARY_DIR) + "/small_4x3.png";
    ASSERT_TRUE(small.WritePng(smallPath));
    auto back = engine::Image::ReadPng(smallPath);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 4);
}
