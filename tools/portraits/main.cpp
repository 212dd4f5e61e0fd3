// Draws the player portraits: simple round faces, men first, then women.
// With --characters, draws instead one face per character of that design-data
// file (at its CharacterImage path under OUT_DIR), varied by the name.
// Usage: portraits OUT_DIR [--characters CHARACTERS_JSON]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"

using engine::Color32;
using engine::Image;

namespace {
// Only the three colours and the hair flag vary from face to face. Draw fixes the geometry, so two
// equal Face values give the same picture.
struct Face {
    Color32 skin, hair, shirt;
    bool longHair;
};

void Disc(Image& img, float cx, float cy, float rx, float ry, Color32 c)
{
    // The loop runs over the picture, not the disc, so a disc may reach past the edge. The
    // shoulders, centred at y 290 with radius 90, show only from y 200 to the bottom at 256.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Adding 0.5 tests the middle of the pixel. Both radii must be non-zero, as they
            // divide.
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) img.Set(x, y, c);
        }
}

// x1 and y1 are exclusive, and parts outside the picture are clipped.
void Box(Image& img, int x0, int y0, int x1, int y1, Color32 c)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.Set(x, y, c);
}

// y grows downward in the picture as written.
Image Draw(const Face& f)
{
    const int s = 256;
    Image img(s, s, Color32(235, 228, 210, 255));
    // Shapes are painted back to front and each covers what came before, so the order of these
    // calls matters.
    Disc(img, 128, 290, 110, 90, f.shirt);  // shoulders
    // Must come before the head, which then covers the middle of this box and leaves hair showing
    // beside and below the face.
    if (f.longHair) Box(img, 48, 110, 208, 250, f.hair);
    Disc(img, 128, 120, 72, 84, f.skin);  // head
    // Painted after the head to cover the forehead. It ends at y 102, just above the eyes, which
    // start at y 107.
    Disc(img, 128, 62, 78, 40, f.hair);   // top of the hair
    if (f.longHair) {
        // These side locks overlap the edges of the head, so they have to follow it.
        Disc(img, 60, 130, 20, 70, f.hair);
        Disc(img, 196, 130, 20, 70, f.hair);
    }
    Disc(img, 102, 118, 9, 11, Color32(40, 40, 50, 255));  // eyes
    Disc(img, 154, 118, 9, 11, Color32(40, 40, 50, 255));
    Box(img, 104, 160, 152, 168, Color32(170, 60, 60, 255));  // mouth
    return img;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: portraits OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const bool characters = argc >= 4 && std::string(argv[2]) == "--characters";
    const Color32 skins[] = {{240, 200, 170, 255}, {200, 150, 110, 255}, {150, 100, 70, 255}, {230, 185, 150, 255},
                             {110, 75, 55, 255}};
    const Color32 hairs[] = {{60, 40, 20, 255}, {20, 20, 20, 255}, {200, 160, 60, 255}, {140, 60, 30, 255},
                             {90, 90, 90, 255}};
    const Color32 shirts[] = {{60, 110, 180, 255}, {70, 150, 80, 255}, {180, 70, 70, 255}, {150, 90, 170, 255},
                              {220, 150, 40, 255}};
    int n = 0;
    if (characters) {
        std::ifstream in(argv[3]);
        // With exceptions off, bad JSON gives a discarded value, which is not an array. A file
        // that cannot be opened is caught by the same test below.
        const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
        if (!list.is_array()) {
            std::fprintf(stderr, "could not read %s\n", argv[3]);
            return 1;
        }
        for (const auto& c : list) {
            const std::string name = c.value("CharacterName", std::string());
            const std::string image = c.value("CharacterImage", std::string());
            // The empty seat keeps its own plain picture.
            if (name.empty() || image.empty() || c.value("id", std::string()) == "DisabledCharacter") continue;
            unsigned h = 2166136261u;  // FNV-1a: the same face for the same name every run
            for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
            const bool woman = c.value("Gender", std::string()) == "Female";
            // Reads the hash as base-5 digits, one per colour, giving 125 combinations. A hash of
            // 67 picks skin 2, hair 3 and shirt 2. Reordering a palette changes existing faces.
            Face f{skins[h % 5], hairs[(h / 5) % 5], shirts[(h / 25) % 5], woman};
            const std::filesystem::path file = out / image;
            // The image path may name subfolders, which must exist before the PNG is written.
            std::filesystem::create_directories(file.parent_path());
            if (!Draw(f).WritePng(file.string())) {
                std::fprintf(stderr, "could not write %s\n", file.string().c_str());
                return 1;
            }
            ++n;
        }
        std::printf("%d character portraits written under %s\n", n, out.string().c_str());
        return 0;
    }
    for (int woman = 0; woman < 2; ++woman)
        for (int i = 0; i < 5; ++i) {
            // Each group of five uses every palette entry once. The offsets pair the colours
            // differently for women: Man1 takes entries 0, 0, 0 and Woman1 takes skin 2, hair 1,
            // shirt 3.
            Face f{skins[(i + woman * 2) % 5], hairs[(i + woman) % 5], shirts[(i + woman * 3) % 5], woman == 1};
            const std::string name = std::string(woman ? "Woman" : "Man") + std::to_string(i + 1) + ".png";
            if (!Draw(f).WritePng((out / name).string())) {
                std::fprintf(stderr, "could not write %s\n", name.c_str());
                return 1;
            }
            ++n;
        }
    std::printf("%d portraits written to %s\n", n, out.string().c_str());
    return 0;
}
