/*
 * Paints the reward icons, button plates and wheel face in code and keeps each finished sprite for
 * later requests. RewardPicture looks a name up in Painters and runs the function found there on a
 * transparent image, while the plate and the wheel are built directly from a theme look or a slot
 * count. The caches are static maps without a lock, so calls must not overlap between threads. A
 * cached plate is not redrawn if its look's style changes later.
 */
#include "game/rewards/RewardPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/Image.h"
#include "engine/ui/Rasterizer2D.h"

using engine::BoxPaint;
using engine::Color32;
using engine::RoundedBox;
using engine::Vector2;

namespace {
// The icon functions use fixed coordinates on this square, with 64, 64 as its centre, so changing
// the size alone would not scale the pictures.
constexpr int kIcon = 128;

Color32 Hex(uint32_t rgb, uint8_t a = 255) { return Color32((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, a); }

// A rounded box whose corner radius is half its side is a circle: centre 64, 64 and radius 58 give
// a box from 6 to 122.
RoundedBox Circle(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r, r}; }

void Disc(engine::Rasterizer2D& r, RoundedBox box, Color32 top, Color32 bottom, float border, Color32 edge)
{
    r.FillRoundedRect(box, {top, bottom, BoxPaint::Direction::Vertical});
    if (border > 0) r.StrokeRoundedRect(box, border, edge);
}

// A triangle pointing right, filled row by row.
void PlayTriangle(engine::Rasterizer2D& r, float x0, float y0, float y1, float tipX, Color32 c)
{
    const float mid = (y0 + y1) / 2, half = (y1 - y0) / 2;
    for (float y = y0; y < y1; y += 1) {
        // The row's width grows towards the middle and shrinks again. For the ad sign, rows 42 to
        // 86 and a tip 36 to the right, row 42 is under 1 wide and row 63 about 35.
        const float share = 1 - std::fabs(y + 0.5f - mid) / half;
        r.FillRect(x0, y, x0 + (tipX - x0) * share, y + 1, c);
    }
}

// A bar of width w from a to b.
void Bar(engine::Rasterizer2D& r, Vector2 a, Vector2 b, float w, Color32 c)
{
    const Vector2 d = b - a;
    const float len = d.magnitude();
    // The direction turned a quarter and scaled to the width; starting half of it to one side
    // centres the bar on the line. From 64, 40 to 64, 88 at width 10 the quad covers x 59 to 69.
    // The two points must differ, since the length is a divisor.
    const Vector2 n{-d.y / len * w, d.x / len * w};
    r.FillQuad({a - n * 0.5f, d, n}, c);
    r.FillRoundedRect(Circle(a.x, a.y, w / 2), BoxPaint::Solid(c));
    r.FillRoundedRect(Circle(b.x, b.y, w / 2), BoxPaint::Solid(c));
}

void DrawCoin(engine::Rasterizer2D& r)
{
    Disc(r, Circle(64, 64, 58), Hex(0xFFD45A), Hex(0xE09A1A), 6, Hex(0xA8700E));
    r.StrokeRoundedRect(Circle(64, 64, 40), 5, Hex(0xFFF0B0, 220));
    Bar(r, {64, 40}, {64, 88}, 10, Hex(0xA8700E));
    Bar(r, {52, 52}, {76, 52}, 9, Hex(0xA8700E));
    Bar(r, {52, 76}, {76, 76}, 9, Hex(0xA8700E));
}

void DrawDiamond(engine::Rasterizer2D& r)
{
    // A quad is a corner and two edges from it, so this one has its points at 64, 6, then 118, 62,
    // then 64, 118 and 10, 62. The lighter ones inside it are painted over it.
    r.FillQuad({{64, 6}, {54, 56}, {-54, 56}}, Hex(0x2E7FD8));
    r.FillQuad({{64, 22}, {38, 40}, {-38, 40}}, Hex(0x7CC4FF));
    r.FillQuad({{64, 34}, {22, 24}, {-22, 24}}, Hex(0xD8EEFF));
}

void DrawEnergy(engine::Rasterizer2D& r)
{
    Disc(r, Circle(64, 64, 58), Hex(0x6BD255), Hex(0x3E9A2E), 5, Hex(0x2A6E20));
    const Color32 bolt = Hex(0xFFE14A);
    // The bolt is three overlapping quads: the middle one spans y 58 to 72 and so covers the joint
    // at 64 between the upper and the lower stroke.
    r.FillQuad({{66, 14}, {22, 0}, {-26, 50}}, bolt);
    r.FillQuad({{40, 58}, {50, 0}, {0, 14}}, bolt);
    r.FillQuad({{64, 64}, {22, 0}, {-26, 52}}, bolt);
}

// Level points: a purple disc with a white arrow pointing up.
void DrawLevelPoints(engine::Rasterizer2D& r)
{
    Disc(r, Circle(64, 64, 58), Hex(0xB27CE8), Hex(0x7A3FC0), 6, Hex(0x52268A));
    const Color32 arrow = Hex(0xFFFFFF, 240);
    Bar(r, {64, 98}, {64, 40}, 14, arrow);
    Bar(r, {64, 34}, {40, 58}, 14, arrow);
    Bar(r, {64, 34}, {88, 58}, 14, arrow);
}

void DrawAppraisal(engine::Rasterizer2D& r)
{
    // The handle comes first so that the lens, painted afterwards, covers its inner end.
    Bar(r, {80, 80}, {112, 112}, 16, Hex(0x5A3A22));
    Disc(r, Circle(54, 54, 40), Hex(0xD8F2FF, 230), Hex(0x9CCDEB, 230), 10, Hex(0x2F4F7A));
    Bar(r, {40, 40}, {50, 34}, 6, Hex(0xFFFFFF, 220));
}

void DrawXray(engine::Rasterizer2D& r)
{
    r.FillRoundedRect({8, 8, 120, 120, 22}, {Hex(0x1E3A4A), Hex(0x0E1E28), BoxPaint::Direction::Vertical});
    r.StrokeRoundedRect({8, 8, 120, 120, 22}, 5, Hex(0x57E0F0));
    const Color32 bone = Hex(0xC8FAFF);
    Bar(r, {64, 26}, {64, 102}, 8, bone);
    for (float y : {42.0f, 62.0f, 82.0f}) Bar(r, {38, y}, {90, y}, 7, bone);
}

void DrawKickout(engine::Rasterizer2D& r)
{
    Disc(r, Circle(64, 64, 58), Hex(0xF0604E), Hex(0xC2362A), 6, Hex(0x86241B));
    r.StrokeRoundedRect(Circle(64, 64, 38), 9, Hex(0xFFFFFF));
    Bar(r, {38, 90}, {90, 38}, 10, Hex(0xFFFFFF));
}

void DrawAd(engine::Rasterizer2D& r)
{
    const RoundedBox screen{10, 26, 118, 102, 18};
    r.FillRoundedRect(screen, {Hex(0xFFFFFF), Hex(0xE4E4E4), BoxPaint::Direction::Vertical});
    r.StrokeRoundedRect(screen, 6, Hex(0x2B211B));
    PlayTriangle(r, 50, 42, 86, 86, Hex(0xDB4A3C));
}

void DrawEmpty(engine::Rasterizer2D& r)
{
    Disc(r, Circle(64, 64, 50), Hex(0xB8B2A8), Hex(0x8E887E), 5, Hex(0x5E5850));
    Bar(r, {42, 64}, {86, 64}, 12, Hex(0x5E5850));
}

void DrawGlow(engine::Rasterizer2D& r)
{
    r.FillShadow(Circle(64, 64, 44), 36, Hex(0xFFE27A, 210));
}

void DrawPointer(engine::Rasterizer2D& r)
{
    // A wedge pointing down, with a dark edge.
    for (float y = 10; y < 118; y += 1) {
        // The half width falls from 54 at the top to 0 at y 118, plus 5 of edge on each side: row
        // 64 runs from 32 to 96. The red wedge ends at 108, which leaves the dark tip showing.
        const float half = 54 * (1 - (y - 10) / 108);
        r.FillRect(64 - half - 5, y, 64 + half + 5, y + 1, Hex(0x2B211B));
    }
    for (float y = 16; y < 108; y += 1) {
        const float half = 46 * (1 - (y - 16) / 92);
        r.FillRect(64 - half, y, 64 + half, y + 1, Hex(0xDB4A3C));
    }
}

// The keys are the names that RewardPicture accepts, and the rewards data refers to pictures by
// them, so renaming one means changing the data too.
const std::map<std::string, std::function<void(engine::Rasterizer2D&)>>& Painters()
{
    static const std::map<std::string, std::function<void(engine::Rasterizer2D&)>> painters = {
        {"Coin", DrawCoin},       {"Diamond", DrawDiamond}, {"Energy", DrawEnergy}, {"LevelPoints", DrawLevelPoints}, {"Appraisal", DrawAppraisal},
        {"Xray", DrawXray},       {"Kickout", DrawKickout}, {"Ad", DrawAd},         {"Empty", DrawEmpty},
        {"Pointer", DrawPointer}, {"Glow", DrawGlow},
    };
    return painters;
}
} // namespace

const std::vector<std::string>& RewardPictureNames()
{
    // Taken from the painters' own map, so a new icon appears here by itself, in the map's sorted
    // order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, paint] : Painters()) n.push_back(name);
        return n;
    }();
    return names;
}

std::shared_ptr<const engine::Sprite> RewardPicture(const std::string& name)
{
    static std::map<std::string, std::shared_ptr<const engine::Sprite>> drawn;
    // Looked up before the cache is touched, so an unknown name leaves no empty entry there.
    auto painter = Painters().find(name);
    if (painter == Painters().end()) return nullptr;
    auto& sprite = drawn[name];
    if (sprite) return sprite;
    auto image = std::make_shared<engine::Image>(kIcon, kIcon, Color32(0, 0, 0, 0));
    engine::Rasterizer2D r(*image);
    painter->second(r);
    sprite = engine::Sprite::FromImage(image, name);
    return sprite;
}

std::shared_ptr<const engine::Sprite> ButtonPlateSprite(UiLook look)
{
    static std::map<UiLook, std::shared_ptr<const engine::Sprite>> drawn;
    auto& sprite = drawn[look];
    if (sprite) return sprite;
    const UiLookStyle& style = GameTheme().Look(look);
    const float radius = std::min(48.0f, style.box.cornerRadius), edge = style.box.borderWidth;
    // The two corners with their borders plus 8 pixels between them. Radius 48 and border 4 give a
    // side of 112 and slices of 54, leaving 4 pixels in the middle to stretch.
    const int side = static_cast<int>(2 * (radius + edge) + 8);
    auto image = std::make_shared<engine::Image>(side, side, Color32(0, 0, 0, 0));
    engine::Rasterizer2D r(*image);
    const RoundedBox box{0, 0, static_cast<float>(side), static_cast<float>(side), radius};
    engine::Color end = style.colour * style.box.gradientTint;
    // The tint changes the colour only; both ends keep the look's opacity.
    end.a = style.colour.a;
    const BoxPaint::Direction dir =
        style.box.gradient == BoxPaint::Direction::None ? BoxPaint::Direction::Vertical : style.box.gradient;
    r.FillRoundedRect(box, {Color32::From(style.colour), Color32::From(end), dir});
    if (edge > 0) r.StrokeRoundedRect(box, edge, Color32::From(style.box.borderColor));
    const float slice = radius + edge + 2;
    sprite = engine::Sprite::FromImage(image, std::string("Plate") + std::string(UiLookName(look)),
                                       {slice, slice, slice, slice});
    return sprite;
}

std::shared_ptr<const engine::Sprite> WheelSprite(int slots)
{
    static std::map<int, std::shared_ptr<const engine::Sprite>> drawn;
    auto& sprite = drawn[slots];
    if (sprite) return sprite;
    constexpr int side = 512;
    constexpr float c = side / 2.0f, rim = c - 2, inner = c - 22, hub = 46;
    auto image = std::make_shared<engine::Image>(side, side, Color32(0, 0, 0, 0));
    const Color32 rimColour = Hex(0x7A5A3A), hubColour = Hex(0xF2C443);
    const Color32 faces[2] = {Hex(0xFFF6E0), Hex(0xF6D9A8)};
    // A count below 1 is drawn as a single slot, which avoids dividing by zero.
    const int n = std::max(1, slots);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - c, dy = c - (y + 0.5f), d = std::sqrt(dx * dx + dy * dy);
            if (d > rim) continue;
            Color32 col = rimColour;
            if (d < hub) {
                col = hubColour;
            } else if (d < inner) {
                // Slot k is centred at k x 360/n degrees, counter-clockwise from the top.
                float a = std::atan2(-dx, dy) * 180.0f / 3.14159265f;
                if (a < 0) a += 360;
                // Adding half a slot puts the centre of slot 0 at the top, and the remainder wraps
                // its other half round. With 10 slots of 36 degrees, angle 350 gives 368 / 36, so
                // 10, which becomes slot 0.
                const int k = static_cast<int>((a + 180.0f / n) / (360.0f / n)) % n;
                col = faces[k % 2];
                // With an odd count the last slot has an even index like its neighbour slot 0, so
                // a third tone keeps the two apart.
                if (n % 2 == 1 && k == n - 1) col = Hex(0xEFE7D0);
            }
            image->Set(x, y, col);
        }
    sprite = engine::Sprite::FromImage(image, "Wheel" + std::to_string(slots));
    return sprite;
}
