/*
 * Paints the league's medals and cups in code as 128 pixel square sprites and keeps them in static
 * arrays, so a picture is drawn on its first request and shared afterwards. Each sprite function
 * gives Paint a lambda that says, for a point of the unit square, whether it is covered and in
 * what colour. Paint samples the lambda and turns the answers into pixels. Within a lambda the
 * first shape that returns wins, so the order of the tests is the drawing order.
 */
#include "game/city/LeagueLook.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/render/Image.h"

using engine::Color;
using engine::Color32;

namespace {

constexpr float kPi = 3.14159265f;

// Colour of a point, or none; four samples a pixel soften the edges.
using Shader = std::function<bool(float x, float y, Color& out)>;

// Colour is averaged over the covered samples alone, and coverage goes into alpha. A pixel with
// two of four samples covered keeps its full colour and gets alpha 2 * 255 / 4 = 127, so edges
// fade out without darkening.
std::shared_ptr<const engine::Sprite> Paint(int size, const Shader& shade, const char* name)
{
    auto image = std::make_shared<engine::Image>(size, size, Color32(0, 0, 0, 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0;
            int hits = 0;
            for (float oy : {0.25f, 0.75f})
                for (float ox : {0.25f, 0.75f}) {
                    Color c;
                    // Drawn with y up, as the shapes are described.
                    if (!shade((x + ox) / size, 1.0f - (y + oy) / size, c)) continue;
                    r += c.r, g += c.g, b += c.b, ++hits;
                }
            // The image starts out transparent, so an uncovered pixel can be left as it is; going
            // on would divide by zero hits.
            if (!hits) continue;
            // Scaled can push a channel above 1, so the clamp must come before the cast. Adding
            // 0.5 rounds to nearest: 0.5 becomes 128.
            const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            image->Set(x, y, Color32(byte(r / hits), byte(g / hits), byte(b / hits), static_cast<uint8_t>(hits * 255 / 4)));
        }
    return engine::Sprite::FromImage(image, name);
}

// Builds ten corners 36 degrees apart, starting straight up and alternating between the outer and
// inner radius, which gives a five-pointed star standing on two points.
bool InStar(float x, float y, float cx, float cy, float outer, float inner)
{
    std::array<engine::Vector2, 10> p;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + i * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        p[size_t(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    // Even-odd test: each edge crossed to the right of the point flips the answer. The division is
    // reached only when the edge's ends lie on different sides of y, so its divisor is not zero.
    bool in = false;
    for (size_t i = 0, j = 9; i < 10; j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
}

// Alpha is set to 1 whatever the input had, and channels are left unclamped for Paint to limit.
Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

} // namespace

Color LeagueTierColour(LeagueType tier)
{
    switch (tier) {
    case LeagueType::Bronze: return {0.80f, 0.50f, 0.25f, 1};
    case LeagueType::Silver: return {0.75f, 0.78f, 0.82f, 1};
    case LeagueType::Gold: return {1.0f, 0.80f, 0.20f, 1};
    case LeagueType::Platinum: return {0.55f, 0.85f, 0.85f, 1};
    case LeagueType::Diamond: return {0.45f, 0.65f, 1.0f, 1};
    }
    // A value outside the five tiers gets plain white.
    return {1, 1, 1, 1};
}

std::shared_ptr<const engine::Sprite> LeagueMedalSprite(LeagueType tier)
{
    static std::array<std::shared_ptr<const engine::Sprite>, 5> sprites;
    // Keeps the index inside the array: the cast turns a negative value into a huge one, which
    // lands on the last slot like any other value too large.
    const size_t i = std::min<size_t>(static_cast<size_t>(tier), sprites.size() - 1);
    if (sprites[i]) return sprites[i];
    const Color base = LeagueTierColour(tier);
    const int stars = static_cast<int>(i) + 1;
    sprites[i] = Paint(
        128,
        [base, stars](float x, float y, Color& out) {
            const float dx = x - 0.5f, dy = y - 0.5f, d = std::sqrt(dx * dx + dy * dy);
            if (d > 0.48f) return false;
            if (d > 0.40f) {
                out = Scaled(base, 0.62f);  // the rim
                return true;
            }
            // A star per tier step, in an arc; a lit upper left.
            const float light = 1.0f + 0.25f * (dy - dx);
            // Points up and to the left get brighter: dx = -0.2, dy = 0.2 gives 1.1, and the
            // opposite point gives 0.9.
            out = Scaled(base, std::min(light, 1.2f));
            const float big = stars == 1 ? 0.26f : 0.15f;
            for (int s = 0; s < stars; ++s) {
                // Spreads the stars from 162 down to 18 degrees; three of them sit at 162, 90 and
                // 18. A single star is handled apart, since stars - 1 would be a zero divisor, and
                // stays in the middle with radius 0.
                const float a = stars == 1 ? kPi / 2 : kPi * (0.9f - 0.8f * s / (stars - 1));
                const float r = stars == 1 ? 0.0f : 0.2f;
                if (InStar(x, y, 0.5f + r * std::cos(a), 0.47f + r * std::sin(a) * 0.8f, big, big * 0.42f)) {
                    out = {1, 1, 1, 1};
                    return true;
                }
            }
            return true;
        },
        "LeagueMedal");
    return sprites[i];
}

std::shared_ptr<const engine::Sprite> LeagueCupSprite(LeagueCupLook look)
{
    static std::array<std::shared_ptr<const engine::Sprite>, 3> sprites;
    const size_t i = static_cast<size_t>(look);
    if (sprites[i]) return sprites[i];
    const Color body = look == LeagueCupLook::Enabled     ? Color(1.0f, 0.78f, 0.18f, 1)
                       : look == LeagueCupLook::OffSeason ? Color(0.62f, 0.74f, 0.90f, 1)
                                                          : Color(0.62f, 0.62f, 0.64f, 1);
    sprites[i] = Paint(
        128,
        [body](float x, float y, Color& out) {
            const float dx = x - 0.5f;
            // Only the right half darkens: at dx = 0.3 the factor is 1 - 0.35 * 0.3 * 2 = 0.79.
            const Color shade = Scaled(body, 1.0f - 0.35f * std::max(dx, 0.0f) * 2);
            // The bowl: a half disc under a flat rim.
            if (y <= 0.86f && y >= 0.46f) {
                // The half width follows an ellipse, from 0.30 at the rim (y = 0.86) to about 0.09
                // at y = 0.46, where the stem takes over. The inner max keeps the square root's
                // argument from going negative.
                const float half = 0.30f * std::sqrt(std::max(0.0f, 1.0f - std::pow((0.86f - y) / 0.42f, 2.0f)));
                if (std::fabs(dx) <= half) {
                    out = y > 0.80f ? Scaled(body, 0.8f) : shade;
                    if (InStar(x, y, 0.5f, 0.64f, 0.11f, 0.05f)) out = {1, 1, 1, 1};
                    return true;
                }
            }
            // The handles: rings either side.
            for (float side : {-1.0f, 1.0f}) {
                // Just the half of each ring facing away from the cup is drawn. It begins 0.31
                // from the middle, right outside the bowl's widest 0.30.
                const float hx = x - (0.5f + side * 0.31f), hy = y - 0.70f;
                const float d = std::sqrt(hx * hx + hy * hy);
                if (d >= 0.075f && d <= 0.12f && hx * side > 0) {
                    out = Scaled(body, 0.85f);
                    return true;
                }
            }
            // The stem and the base.
            if (y < 0.46f && y >= 0.26f && std::fabs(dx) <= 0.05f + (0.46f - y) * 0.2f) {
                out = Scaled(body, 0.85f);
                return true;
            }
            // The base has two bands, a thin one in the cup's colour above y = 0.2 and a brown
            // foot below it.
            if (y < 0.26f && y >= 0.10f && std::fabs(dx) <= 0.24f) {
                out = y > 0.2f ? Scaled(body, 0.9f) : Color(0.38f, 0.26f, 0.18f, 1);
                return true;
            }
            return false;
        },
        "LeagueCup");
    return sprites[i];
}
