/*
 * Builds the street from plain panels under one stretched root, working from back to front: sky,
 * building or grass, pavement, kerb, road. Positions are panel centres, so half a height is added
 * to or taken from the edge a strip must meet. groundTop moves everything but the sky.
 */
#include "game/ui/StreetBackdrop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UI_PanelTemplates.h"
#include "game/ui/UiTheme.h"

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A fill over rect from `from` at its top to `to` at its bottom.
engine::UiImage* Gradient(RectTransform* rect, Color from, Color to)
{
    engine::UiImage* image = PanelFill(rect, from);
    // The tint is the bottom colour as a share of the top one: 0.5 down to 0.4 gives 0.8. A zero
    // channel takes 1 to avoid dividing by zero.
    auto ratio = [](float a, float b) { return a > 0 ? b / a : 1.0f; };
    image->box.gradient = engine::BoxPaint::Direction::Vertical;
    image->box.gradientTint = Color(ratio(from.r, to.r), ratio(from.g, to.g), ratio(from.b, to.b), 1);
    return image;
}

engine::UiImage* Shape(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, Color from,
                       Color to, float radius = 0)
{
    engine::UiImage* image = Gradient(PanelNode(name, parent, pos, size), from, to);
    image->box.cornerRadius = radius;
    return image;
}

// k above 1 lightens and below 1 darkens; alpha is kept so that shading never changes how opaque a
// fill is.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// One storage unit's roll-up door in its frame, with its number plate above.
void Door(engine::Transform* parent, float x, float bottom, const UiScenery& s)
{
    const Vector2 size{210, 290};
    const float y = bottom + size.y / 2;
    // The frame is 12 taller than the door but raised by only 6, so their bottom edges meet on the
    // ground and the extra height shows above.
    Shape("Frame", parent, {x, y + 6}, size + Vector2(24, 12), Shade(s.roof, 1.1f), Shade(s.roof, 0.8f), 8);
    engine::UiImage* door = Shape("Door", parent, {x, y}, size, s.door, Shade(s.door, 0.72f), 4);
    // Eight slats cut the door into nine equal bands of about 32 units, the first slat at about
    // 113 above the door's centre.
    for (int i = 1; i < 9; ++i)
        PanelFill(PanelNode("Slat", door->rectTransform(), {0, size.y / 2 - i * size.y / 9}, {size.x - 8, 5}), s.slat);
    PanelFill(PanelNode("Handle", door->rectTransform(), {0, -size.y / 2 + 26}, {60, 10}), Shade(s.slat, 0.6f));
    // The plate's lower edge is 20 above the door, which clears the frame's top by 8.
    Shape("Plate", parent, {x, y + size.y / 2 + 40}, {70, 40}, s.plate, Shade(s.plate, 0.8f), 8);
}

} // namespace

RectTransform* BuildStreetBackdrop(RectTransform* parent, const StreetBackdropLook& look)
{
    const UiScenery& s = GameTheme().scenery;
    RectTransform* root = PanelNode("Backdrop", parent, {0, 0}, {0, 0});
    // Stretching makes the root fill its parent, so the zero size passed above does not matter.
    root->Stretch();
    RectTransform* sky = PanelNode("Sky", root, {0, 0}, {0, 0});
    sky->Stretch();
    Gradient(sky, s.skyTop, s.skyBottom);

    const float top = look.groundTop, width = 1400;
    if (look.doors) {
        // The storage facility: a long low building, its roof edge and four units.
        const float wallHeight = 460;
        Shape("Wall", root, {0, top + wallHeight / 2}, {width, wallHeight}, s.wall, Shade(s.wall, 0.82f));
        // The roof's lower edge lies 10 below the wall's top, so no gap shows between them.
        Shape("Roof", root, {0, top + wallHeight + 20}, {width, 60}, Shade(s.roof, 1.15f), s.roof);
        // Door centres fall at -390, -130, 130 and 390, which leaves 26 between frames 234 wide.
        for (int i = 0; i < 4; ++i) Door(root, -390.0f + 260.0f * static_cast<float>(i), top, s);
    } else {
        Shape("Grass", root, {0, top + 500}, {width, 1000}, Shade(s.grass, 1.1f), Shade(s.grass, 0.85f));
    }
    const float pavement = 70;
    Shape("Pavement", root, {0, top - pavement / 2}, {width, pavement}, s.pavement, Shade(s.pavement, 0.85f));
    PanelFill(PanelNode("Kerb", root, {0, top - pavement - 6}, {width, 12}), Shade(s.pavement, 1.15f));
    // The road starts right under the kerb: with groundTop at -150 the pavement ends at -220 and
    // the road begins at -232.
    const float roadTop = top - pavement - 12, roadHeight = 1200;
    Shape("Road", root, {0, roadTop - roadHeight / 2}, {width, roadHeight}, s.road, Shade(s.road, 0.7f));
    for (int i = 0; i < 6; ++i)
        PanelFill(PanelNode("Line", root, {-600.0f + 240.0f * static_cast<float>(i), roadTop - 210}, {130, 14}), s.line);
    return root;
}
