/*
 * Builds the generic panels' node trees from small helpers and keeps the finished templates in one
 * list indexed by GenericPanelType. The helpers stack: a node gets its rectangle first, then a
 * label or plate, then a button that tints the plate, with looks taken from GameTheme().
 * BuildPanelFrame combines them when a template's builder runs. Registration only fills a slot, so
 * it has to happen before AllPanelTemplates copies the list.
 */
#include "game/ui/UI_PanelTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/render/Image.h"
#include "engine/ui/Rasterizer2D.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"

using engine::GameObject;
using engine::RectTransform;

namespace {
std::vector<engine::Template>& Registry()
{
    // Built on the first call, so a registration made during static initialisation in another
    // source file still finds a full-length list.
    static std::vector<engine::Template> templates(kGenericPanelTypeCount);
    return templates;
}

RectTransform* Child(const std::string& name, engine::Transform* parent)
{
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}
} // namespace

RectTransform* PanelNode(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                         engine::Vector2 size)
{
    RectTransform* rect = Child(name, parent);
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* PanelLabel(RectTransform* rect, float size, engine::Color color)
{
    auto* t = rect->gameObject()->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

engine::Text* OneLineName(engine::Text* label)
{
    if (!label) return label;
    label->SetWrap(false);
    // The size already set on the label becomes the upper limit, so it must be set first: 42 gives
    // a range of 25 to 42, as 25.2 is rounded down.
    label->SetAutoSize(true, std::floor(label->fontSize() * 0.6f), label->fontSize());
    label->SetEllipsis(true);
    return label;
}

engine::Text* PanelKeyLabel(RectTransform* rect, LocalizationGroup group, int key, float size, engine::Color color,
                            float minSize)
{
    engine::Text* text = PanelLabel(rect, size, color);
    if (minSize > 0) text->SetAutoSize(true, minSize, size);
    auto* loc = rect->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = text;
    loc->Localization = LocalizationEnumClass::Create(group, key);
    return text;
}

LocalizedTextmeshProInRuntime* PanelRuntimeLabel(RectTransform* rect, float size, engine::Color color, float minSize)
{
    engine::Text* text = PanelLabel(rect, size, color);
    if (minSize > 0) text->SetAutoSize(true, minSize, size);
    auto* label = rect->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    label->thisText = text;
    return label;
}

engine::UiImage* PanelFill(RectTransform* rect, engine::Color color, bool hits)
{
    auto* image = rect->gameObject()->AddComponent<engine::UiImage>();
    image->color = color;
    image->raycastTarget = hits;
    return image;
}

engine::UiImage* PanelFill(RectTransform* rect, UiLook look, bool hits)
{
    auto* image = PanelFill(rect, engine::Color::white(), hits);
    ApplyLook(image, look);
    return image;
}

void ApplyLook(engine::UiImage* image, UiLook look)
{
    if (!image) return;
    const UiLookStyle& style = GameTheme().Look(look);
    image->color = style.colour;
    // The box is copied, so a later border change on this image leaves the theme's style as it
    // was.
    image->box = style.box;
}

engine::Button* ThemeButton(engine::Button* button, engine::Graphic* graphic)
{
    if (!button) return button;
    button->targetGraphic = engine::Ref<engine::Graphic>(graphic);
    button->colors = GameTheme().buttonStates;
    return button;
}

engine::Button* PanelButton(RectTransform* rect, UiLook look, engine::Text** caption)
{
    engine::UiImage* plate = PanelFill(rect, look, true);
    engine::Button* button = ThemeButton(rect->gameObject()->AddComponent<engine::Button>(), plate);
    if (caption) {
        const UiTheme& theme = GameTheme();
        // Leaves 12 units at each side and 8 above and below: a 300 by 100 button gets a 276 by 84
        // caption. The rectangle therefore needs its size before the button is made.
        const engine::Vector2 size = rect->sizeDelta() - engine::Vector2(24, 16);
        *caption = PanelLabel(PanelNode("Text", rect, {0, 0}, size), theme.type.button,
                              look == UiLook::ButtonPlain ? theme.text.ink : theme.text.onDark);
    }
    return button;
}

std::shared_ptr<const engine::Sprite> SwitchSprite(bool on, engine::Vector2 size)
{
    static std::map<std::tuple<bool, int, int>, std::shared_ptr<const engine::Sprite>> drawn;
    // Sizes are cut to whole pixels, at least 8, before they form the key, so widths 200.2 and
    // 200.9 share one sprite. A cached picture keeps the theme colours it was first drawn with.
    const int w = std::max(8, static_cast<int>(size.x)), h = std::max(8, static_cast<int>(size.y));
    auto& sprite = drawn[{on, w, h}];
    if (sprite) return sprite;
    const UiLookStyle& track = GameTheme().Look(on ? UiLook::SwitchOn : UiLook::SwitchOff);
    auto image = std::make_shared<engine::Image>(w, h, engine::Color32(0, 0, 0, 0));
    engine::Rasterizer2D r(*image);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), pad = 4;
    const engine::RoundedBox body{pad, pad, fw - pad, fh - pad, fh};
    engine::Color end = track.colour * track.box.gradientTint;
    // The tint multiplies alpha too, so the track's own alpha is put back and only the colour
    // shades.
    end.a = track.colour.a;
    r.FillRoundedRect(body, {engine::Color32::From(track.colour), engine::Color32::From(end), track.box.gradient});
    if (track.box.borderWidth > 0) r.StrokeRoundedRect(body, track.box.borderWidth, engine::Color32::From(track.box.borderColor));
    // The knob, with a soft shadow under it.
    const float d = fh - 2 * pad - 12, kx = on ? fw - pad - 6 - d : pad + 6, ky = pad + 6;
    // For a 200 by 100 switch the knob is 80 wide and starts at x 110 when on, at 10 when off. Its
    // shadow lies 3 lower, as y grows downwards here, and is drawn first so the knob covers it.
    r.FillShadow({kx, ky + 3, kx + d, ky + d + 3, d}, 8, engine::Color32(0, 0, 0, 90));
    r.FillRoundedRect({kx, ky, kx + d, ky + d, d}, {engine::Color32(255, 255, 255, 255), engine::Color32(226, 226, 226, 255),
                                                    engine::BoxPaint::Direction::Vertical});
    // In the free half: a check mark (two strokes) when on, an empty ring when off.
    const engine::Color32 mark(255, 255, 255, 235);
    // The mark's centre lies 45% into the free width, measured from the track's end opposite the
    // knob: at 200 by 100 that is x 54.4 when on and 145.6 when off.
    const float cx = on ? pad + (fw - 2 * pad - d) * 0.45f : fw - pad - (fw - 2 * pad - d) * 0.45f, cy = fh * 0.5f;
    const float s = d * 0.22f, t = std::max(3.0f, d * 0.1f);
    if (on) {
        auto stroke = [&](engine::Vector2 a, engine::Vector2 b) {
            const engine::Vector2 dir = (b - a) * (1.0f / (b - a).magnitude());
            const engine::Vector2 n{-dir.y * t, dir.x * t};
            // The quad is a corner and two edges; starting half a thickness aside puts the line
            // from a to b in its middle.
            r.FillQuad({a - n * 0.5f, b - a, n}, mark);
            r.FillRoundedRect({a.x - t / 2, a.y - t / 2, a.x + t / 2, a.y + t / 2, t}, engine::BoxPaint::Solid(mark));
            r.FillRoundedRect({b.x - t / 2, b.y - t / 2, b.x + t / 2, b.y + t / 2, t}, engine::BoxPaint::Solid(mark));
        };
        stroke({cx - s, cy}, {cx - s * 0.3f, cy + s * 0.8f});
        stroke({cx - s * 0.3f, cy + s * 0.8f}, {cx + s * 1.1f, cy - s * 0.9f});
    } else {
        r.StrokeRoundedRect({cx - s, cy - s, cx + s, cy + s, s}, t, mark);
    }
    sprite = engine::Sprite::FromImage(image, on ? "SwitchOn" : "SwitchOff");
    return sprite;
}

void ShowSelectedLook(engine::UiImage* image, bool selected)
{
    if (!image) return;
    const UiTheme& theme = GameTheme();
    const engine::BoxStyle& own = theme.Look(UiLook::ButtonPlain).box;  // the only entries that are chosen
    // Only the border changes. Deselecting restores the border of ButtonPlain, whatever look the
    // image was given before.
    image->box.borderColor = selected ? theme.selectedBorder : own.borderColor;
    image->box.borderWidth = selected ? theme.selectedBorderWidth : own.borderWidth;
}

PanelFrame BuildPanelFrame(GameObject& root, const PanelFrameLook& look)
{
    PanelFrame f;
    auto* rootRect = static_cast<RectTransform*>(root.transform());
    rootRect->Stretch();
    f.canvasGroup = root.AddComponent<engine::CanvasGroup>();

    RectTransform* bg = Child("Background", rootRect);
    bg->Stretch();
    f.background = PanelFill(bg, UiLook::Dim, true);

    f.body = Child("PanelRect", rootRect);
    f.body->SetSizeDelta(look.bodySize);
    PanelFill(f.body, UiLook::PanelBody, true);

    if (look.withCloseButton) {
        RectTransform* close = Child("CloseButton", f.body);
        // Both anchors on one corner keep the button's size fixed and tie it to that corner for
        // any body size. Being 120 wide and centred 80 in, it spans 20 to 140 from both edges.
        close->SetAnchorMin({1, 1});
        close->SetAnchorMax({1, 1});
        close->SetSizeDelta({120, 120});
        close->SetAnchoredPosition({-80, -80});  // inside the body's corner, clear of the screen's edge
        f.closeButton = PanelButton(close, UiLook::Close);
        PanelLabel(PanelNode("Cross", close, {0, 0}, {120, 120}), 72, GameTheme().text.onDark)->SetText("\u2715");
    }

    f.openable = root.AddComponent<AnimUIPanelOpenableBG>();
    f.openable->myCanvasGroup = f.canvasGroup;
    f.openable->PanelRect = f.body;
    f.openable->ClosingButton = f.closeButton;
    return f;
}

void RegisterPanelTemplate(GenericPanelType type, engine::Template tpl)
{
    const auto i = static_cast<size_t>(type);
    // A negative value turns into a huge index, so this one comparison drops values on both sides
    // of the range, silently.
    if (i < Registry().size()) Registry()[i] = std::move(tpl);
}

// Returns a copy, so templates registered afterwards do not show up in a list taken earlier.
std::vector<engine::Template> AllPanelTemplates() { return Registry(); }
