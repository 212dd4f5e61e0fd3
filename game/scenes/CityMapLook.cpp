/*
 * Draws the city map's artwork in code: ribbon and ground colours, a star sprite, a road texture,
 * a road spline template and the scenery. The star and the road are painted pixel by pixel into
 * images, while the scenery is a set of coloured panels placed from the stops' positions.
 * BuildScenery takes its random numbers from one generator seeded by the page index, so adding or
 * removing a draw changes everything placed after it.
 */
#include "game/scenes/CityMapLook.h"

#include <cmath>

#include "engine/fx/SplineShape.h"
#include "engine/render/Image.h"
#include "game/city/SplineShapeConnector.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::Vector2;

engine::Color CityMapLook::RibbonColour(CityRibonColor colour) const
{
    switch (colour) {
    case CityRibonColor::Orange: return {0.93f, 0.46f, 0.14f, 1};
    case CityRibonColor::Yellow: return {0.90f, 0.69f, 0.10f, 1};
    case CityRibonColor::Green: return {0.22f, 0.62f, 0.30f, 1};
    }
    // Reached only by a value outside the three cases, which then shows as orange.
    return {0.93f, 0.46f, 0.14f, 1};
}

engine::Color CityMapLook::RibbonShade(CityRibonColor colour) const
{
    const Color c = RibbonColour(colour);
    return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1};
}

engine::Color CityMapLook::GroundOf(int pageIndex) const
{
    static const Color grounds[] = {{0.42f, 0.62f, 0.33f, 1}, {0.47f, 0.60f, 0.62f, 1}, {0.62f, 0.58f, 0.40f, 1},
                                    {0.36f, 0.55f, 0.36f, 1}, {0.55f, 0.62f, 0.70f, 1}, {0.74f, 0.62f, 0.42f, 1},
                                    {0.44f, 0.58f, 0.40f, 1}, {0.50f, 0.52f, 0.58f, 1}, {0.70f, 0.66f, 0.48f, 1},
                                    {0.45f, 0.50f, 0.66f, 1}};
    // The remainder wraps later pages round to the first tints: page 12 gets entry 2. An added
    // tint is used only if the 10 grows with it.
    return grounds[static_cast<size_t>(pageIndex) % 10];
}

const CityMapLook& GameCityMapLook()
{
    static const CityMapLook look;
    return look;
}

std::shared_ptr<const engine::Sprite> StarSprite()
{
    // Painted on the first call; later calls share the same sprite.
    static std::shared_ptr<const engine::Sprite> sprite;
    if (sprite) return sprite;
    const int s = 96;
    auto image = std::make_shared<engine::Image>(s, s, engine::Color32(0, 0, 0, 0));
    Vector2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, starting with a tip at 90 degrees; even ones lie 46.08
        // pixels from the centre, odd ones 19.2.
        const float angle = 3.14159265f / 2 + i * 3.14159265f / 5;
        const float r = (i % 2 == 0 ? 0.48f : 0.2f) * s;
        points[i] = {s / 2.0f + r * std::cos(angle), s / 2.0f - r * std::sin(angle) + 2};
    }
    // Four samples a pixel give the edge a soft rim.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            int inside = 0;
            for (float oy : {0.25f, 0.75f})
                for (float ox : {0.25f, 0.75f}) {
                    const float px = x + ox, py = y + oy;
                    bool in = false;
                    // A sample is inside when a ray from it crosses the outline an odd number of
                    // times. The first test also skips level edges, so the division never meets a
                    // zero divisor.
                    for (int i = 0, j = 9; i < 10; j = i++)
                        if ((points[i].y > py) != (points[j].y > py) &&
                            px < (points[j].x - points[i].x) * (py - points[i].y) / (points[j].y - points[i].y) + points[i].x)
                            in = !in;
                    inside += in ? 1 : 0;
                }
            // One to four hits give alpha 63, 127, 191 or 255; pixels with none stay clear.
            if (inside) image->Set(x, y, engine::Color32(255, 255, 255, static_cast<uint8_t>(inside * 255 / 4)));
        }
    sprite = engine::Sprite::FromImage(image, "Star");
    return sprite;
}

std::shared_ptr<const engine::Image> RoadTexture(const CityMapLook& look)
{
    const int along = 32, across = 32;
    auto image = std::make_shared<engine::Image>(along, across, engine::Color32::From(look.road));
    const engine::Color32 kerb = engine::Color32::From(look.kerb), line = engine::Color32::From(look.roadLine);
    const engine::Color32 edge = engine::Color32::From(Color(look.road.r * 0.7f, look.road.g * 0.7f, look.road.b * 0.7f, 1));
    for (int u = 0; u < along; ++u)
        for (int v = 0; v < across; ++v) {
            if (v < 3 || v >= across - 3) image->Set(u, v, kerb);
            else if (v == 3 || v == across - 4) image->Set(u, v, edge);
            else if ((v == across / 2 - 1 || v == across / 2) && u < along / 2) image->Set(u, v, line);
        }
    return image;
}

engine::Template RoadSplineTemplate()
{
    return engine::Template("RoadSpline", [](engine::GameObject& go) {
        auto* shape = go.AddComponent<engine::SplineShape>();
        shape->samplesPerSegment = 20;
        go.AddComponent<SplineShapeConnector>()->mySplineShape = shape;
    });
}

namespace {
// A small fixed generator, so a city's scenery never changes between starts.
struct Scatter {
    uint32_t state;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        // Uses bits 8 to 23 of the state, and both 0 and 1 can come out. From state 17, the seed
        // of page 0, the first result is about 0.12.
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    }
};

void Tree(engine::RectTransform* parent, Vector2 at, float size, Color leaves)
{
    // The trunk is made first so that the crown covers its upper end: at size 60 it is 24 high and
    // centred 27 below the crown's centre.
    PanelFill(PanelNode("Trunk", parent, {at.x, at.y - size * 0.45f}, {size * 0.18f, size * 0.4f}),
              Color(0.42f, 0.29f, 0.18f, 1));
    engine::UiImage* crown = PanelFill(PanelNode("Tree", parent, at, {size, size}), leaves);
    crown->box.cornerRadius = 999;
    crown->box.gradient = engine::BoxPaint::Direction::Vertical;
    crown->box.gradientTint = Color(0.7f, 0.7f, 0.7f, 1);
}

void House(engine::RectTransform* parent, Vector2 at, Vector2 size, Color wall, Color roof)
{
    engine::UiImage* body = PanelFill(PanelNode("House", parent, at, size), wall);
    body->box.cornerRadius = 6;
    body->box.shadowOffset = {0, -5};
    body->box.shadowBlur = 8;
    body->box.shadowColor = Color(0, 0, 0, 0.25f);
    PanelFill(PanelNode("Roof", parent, {at.x, at.y + size.y / 2}, {size.x + 14, size.y * 0.28f}), roof)->box.cornerRadius = 6;
    for (float wx : {-0.25f, 0.25f})
        PanelFill(PanelNode("Window", parent, {at.x + wx * size.x, at.y - size.y * 0.05f}, {size.x * 0.2f, size.y * 0.22f}),
                  Color(0.98f, 0.90f, 0.55f, 1));
}
} // namespace

void BuildScenery(engine::RectTransform* strip, const std::vector<Vector2>& stops, const CityMapLook& look, int pageIndex)
{
    // Made before the check for stops, so a strip without any still gets an empty node.
    engine::RectTransform* scenery = PanelNode("Scenery", strip, {0, 0}, {0, 0});
    scenery->SetAnchors({0, 0.5f}, {0, 0.5f});
    Scatter random{static_cast<uint32_t>(pageIndex * 7919 + 17)};
    const Color leaves[] = {{0.20f, 0.50f, 0.22f, 1}, {0.28f, 0.58f, 0.25f, 1}, {0.16f, 0.42f, 0.24f, 1}};
    const Color walls[] = {{0.93f, 0.86f, 0.74f, 1}, {0.84f, 0.52f, 0.42f, 1}, {0.62f, 0.74f, 0.86f, 1}, {0.92f, 0.78f, 0.46f, 1}};
    const Color roofs[] = {{0.62f, 0.22f, 0.18f, 1}, {0.32f, 0.30f, 0.36f, 1}, {0.46f, 0.28f, 0.16f, 1}};
    if (stops.empty()) return;
    // Expects the stops in order from left to right, since the ends come from the first and the
    // last.
    const float left = stops.front().x - look.stripMargin, right = stops.back().x + look.stripMargin;
    // Fields and parks in lighter and darker tones under everything.
    for (float x = left + 200; x < right; x += 420) {
        const bool light = random.Next() > 0.4f;
        engine::UiImage* field = PanelFill(PanelNode("Field", scenery, {x, (random.Next() - 0.5f) * 500},
                                                     {300 + random.Next() * 160, 220 + random.Next() * 120}),
                                           light ? Color(1, 1, 0.85f, 0.16f) : Color(0.1f, 0.25f, 0.05f, 0.14f));
        field->box.cornerRadius = 60;
    }
    // A pond or a park per two facilities, houses in rows by the top and
    // bottom edges, trees scattered between.
    for (float x = left + 60; x < right; x += 150) {
        // With the default height, upper houses centre 490 to 550 above the middle and lower ones
        // 470 to 530 below it, beyond the default stop heights of -250 to 330.
        const float top = look.stripHeight / 2 - 90 - random.Next() * 60;
        const float bottom = -look.stripHeight / 2 + 110 + random.Next() * 60;
        // The factor stays just under the array's length because Next can return exactly 1: 3.99
        // gives index 3 at most, where 4 would read past the end.
        House(scenery, {x, top}, {110 + random.Next() * 30, 90}, walls[size_t(random.Next() * 3.99f)],
              roofs[size_t(random.Next() * 2.99f)]);
        House(scenery, {x + 40, bottom}, {110 + random.Next() * 30, 90}, walls[size_t(random.Next() * 3.99f)],
              roofs[size_t(random.Next() * 2.99f)]);
    }
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const Vector2 a = stops[i], b = stops[i + 1];
        const float midX = (a.x + b.x) / 2;
        const float highY = std::max(a.y, b.y), lowY = std::min(a.y, b.y);
        // The second gap between stops gets a pond, then every third one after it.
        if (i % 3 == 1) {
            engine::UiImage* pond = PanelFill(PanelNode("Pond", scenery, {midX - 120, highY + 190}, {150, 90}),
                                              Color(0.36f, 0.62f, 0.86f, 1));
            pond->box.cornerRadius = 999;
            pond->box.borderWidth = 5;
            pond->box.borderColor = Color(0.85f, 0.80f, 0.62f, 1);
        }
        for (int t = 0; t < 3; ++t) {
            // Trees stand at a quarter, half and three quarters of the gap, shifted by up to 20
            // either way. Between stops (270, -250) and (600, 170) the first lands near (352,
            // -410) and the middle one, above the higher stop, near (435, 320).
            const float tx = a.x + (b.x - a.x) * (0.25f + 0.25f * t) + (random.Next() - 0.5f) * 40;
            const float ty = (t % 2 == 0 ? lowY - 160 : highY + 150) + (random.Next() - 0.5f) * 40;
            Tree(scenery, {tx, ty}, 56 + random.Next() * 26, leaves[size_t(random.Next() * 2.99f)]);
        }
    }
}
