#include <gtest/gtest.h>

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
