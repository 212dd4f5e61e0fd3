// Puts two screenshots next to each other, the first at the left, with a
// strip between them, for looking at a change of the game's look:
//   side-by-side BEFORE.png AFTER.png OUT.png
// Pictures of different heights are aligned at the top.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/render/Image.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: side-by-side BEFORE.png AFTER.png OUT.png\n");
        return 2;
    }
    const auto left = engine::Image::ReadPng(argv[1]);
    const auto right = engine::Image::ReadPng(argv[2]);
    if (!left || !right) {
        std::fprintf(stderr, "side-by-side: cannot read %s\n", !left ? argv[1] : argv[2]);
        return 1;
    }
    const int gap = 16;
    engine::Image out(left->width() + gap + right->width(), std::max(left->height(), right->height()),
                      engine::Color32(255, 255, 255, 255));
    auto paste = [&](const engine::Image& from, int x0) {
        for (int y = 0; y < from.height(); ++y)
            std::copy(from.Row(y), from.Row(y) + from.width(), out.Row(y) + x0);
    };
    paste(*left, 0);
    paste(*right, left->width() + gap);
    if (!out.WritePng(argv[3])) {
        std::fprintf(stderr, "side-by-side: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
