/*
 * Looks for texts that a viewer could not read well in a frame of a given size. CheckLayout
 * updates the layout, then a Checker records the 3D renderers and the visible graphics as pixel
 * boxes in the order they are drawn. Problems of a single text, such as leaving its box or the
 * screen, are reported while it is added. Backing and overlap are judged at the end, because they
 * compare entries. The index in entries_ therefore stands for depth: lower is underneath.
 */
#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Frame pixels, y down. Differences of a pixel or less are rounding, not layout.
constexpr float kTolerance = 1.0f;
// A line whose box comes closer to the screen's side than this share of the
// screen's shorter side touches it: on a phone it reads as cut by the frame. At the
// top and the bottom, where the counters sit close, only a line that really
// touches (within two pixels) counts.
constexpr float kSideAir = 0.025f;
constexpr float kEdgeAir = 2.0f;
// A backing of a text's own may let the picture show through a little (a text and
// its plate fading out together count by their proportion); a graphic that hides a
// text under it must be close to opaque.
constexpr float kBackingAlpha = 0.5f;
constexpr float kCoverAlpha = 0.9f;
constexpr float kVisibleAlpha = 0.05f;

// Boxes that do not meet intersect to an inverted one, with x1 below x0 or y1 below y0. empty()
// catches that too, so test it before using an intersection.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 - x0 <= kTolerance || y1 - y0 <= kTolerance; }
    Box Intersect(const Box& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Each side may stick out by the tolerance, so rounding does not break a fit.
    bool Contains(const Box& o) const
    {
        return o.x0 >= x0 - kTolerance && o.y0 >= y0 - kTolerance && o.x1 <= x1 + kTolerance &&
               o.y1 <= y1 + kTolerance;
    }
};

Box BoxOf(const PixelRect& r)
{
    return {static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1), static_cast<float>(r.y1)};
}

// The pixel box around a local rectangle (x right, y up) after the mapping.
Box PixelBox(const Matrix4x4& m, float x0, float y0, float x1, float y1)
{
    // Starts inside out so that the first corner sets all four sides. Four corners are mapped
    // because the matrix may rotate, and because it turns y over.
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vector3 c : {Vector3{x0, y0, 0}, Vector3{x1, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}}) {
        const Vector3 p = m.MultiplyPoint(c);
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

std::string PathOf(const GameObject* go)
{
    std::string path;
    // Walks up and puts each parent in front, so the root comes first: "Canvas/Panel/Label".
    for (; go; go = go->parent()) path = path.empty() ? go->name : go->name + "/" + path;
    return path;
}

std::string Quote(const std::string& text)
{
    std::string shown = text.size() > 48 ? text.substr(0, 45) + "..." : text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return "\"" + shown + "\"";
}

// Text is what gets judged, Picture is what makes it hard to read, and Backing is what may lie
// between them.
enum class Role { Text, Picture, Backing };

struct Entry {
    Role role;
    std::string name;  // path, and the words of a text
    float alpha = 1;
    Box bounds;              // what it covers, clipped
    std::vector<Box> lines;  // a text's visible lines
};

// A sliced sprite or an image without a sprite is taken as a plate, other sprites and textured raw
// images as pictures. Unknown kinds of graphic count as backing.
Role RoleOf(const Graphic* g)
{
    if (dynamic_cast<const Text*>(g)) return Role::Text;
    if (const auto* image = dynamic_cast<const UiImage*>(g))
        return image->sprite && image->type != ImageType::Sliced ? Role::Picture : Role::Backing;
    if (const auto* raw = dynamic_cast<const RawImage*>(g)) return raw->texture ? Role::Picture : Role::Backing;
    return Role::Backing;
}

class Checker {
public:
    Checker(int width, int height) : screen_{0, 0, static_cast<float>(width), static_cast<float>(height)}
    {
        // The device's safe area (pixels, y up) in this frame's pixels, y down.
        const Rect area = Device::SafeArea();
        // Scales device pixels to frame pixels, as the checked frame may differ in size from the
        // device. An unknown device size leaves the scale at 1.
        const float sx = Device::ScreenWidth() > 0 ? screen_.x1 / static_cast<float>(Device::ScreenWidth()) : 1.0f;
        const float sy = Device::ScreenHeight() > 0 ? screen_.y1 / static_cast<float>(Device::ScreenHeight()) : 1.0f;
        // Turning y over swaps the edges: with a frame height of 1000 and sy 0.5, a safe area from
        // y 100 to 1900 becomes 50 to 950.
        safe_ = Box{area.xMin() * sx, screen_.y1 - area.yMax() * sy, area.xMax() * sx, screen_.y1 - area.yMin() * sy}
                    .Intersect(screen_);
    }

    void AddWorld()
    {
        for (const Camera* camera : Camera::allCameras()) {
            // A camera that renders into a texture does not draw to the frame itself.
            if (camera->targetTexture()) continue;
            for (const Renderer* r : Renderer::Active()) {
                const GameObject* go = r->gameObject();
                // The layer is a bit number in the camera's mask.
                if (!go || !(camera->cullingMask & (1 << go->layer()))) continue;
                const Bounds b = r->bounds();
                Box box{1e30f, 1e30f, -1e30f, -1e30f};
                bool inFront = true;
                // The three bits of k choose min or max for x, y and z: k = 5 is max x, min y, max
                // z.
                for (int k = 0; k < 8; ++k) {
                    const Vector3 corner{k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y,
                                         k & 4 ? b.max().z : b.min().z};
                    const Vector3 p = camera->WorldToScreenPoint(corner);
                    // A corner behind the camera projects to a meaningless point, so one such
                    // corner leaves the whole renderer out.
                    inFront = inFront && p.z > 0;
                    box.x0 = std::min(box.x0, p.x);
                    box.x1 = std::max(box.x1, p.x);
                    // Screen points are turned from y up to y down, to match the UI boxes.
                    box.y0 = std::min(box.y0, screen_.y1 - p.y);
                    box.y1 = std::max(box.y1, screen_.y1 - p.y);
                }
                box = box.Intersect(screen_);
                if (inFront && !box.empty()) entries_.push_back({Role::Picture, "the 3D view of " + PathOf(go), 1, box, {}});
            }
        }
    }

    void Add(const GraphicVisit& v)
    {
        Graphic* g = v.graphic;
        RectTransform* rt = g->rectTransform();
        if (v.hidden || v.clip.empty() || !rt || !g->DrawsItsRect()) return;
        // Group alpha times the graphic's own; below kVisibleAlpha it neither gets checked nor
        // counts as a cover.
        const float alpha = v.alpha * g->color.a;
        if (alpha < kVisibleAlpha) return;
        const Matrix4x4 m = *v.worldToPixel * rt->localToWorldMatrix();
        const Rect r = rt->rect();
        const Box clip = BoxOf(v.clip);
        const Role role = RoleOf(g);
        if (role != Role::Text) {
            // Cut by the clip, so only the part that shows can back or hide a text.
            const Box box = PixelBox(m, r.xMin(), r.yMin(), r.xMax(), r.yMax()).Intersect(clip);
            if (!box.empty()) entries_.push_back({role, PathOf(g->gameObject()), alpha, box, {}});
            return;
        }
        const auto* text = static_cast<Text*>(g);
        if (text->text().empty()) return;
        const TextLayout& l = text->layout();
        Entry e{Role::Text, PathOf(g->gameObject()) + " " + Quote(text->text()), alpha, {}, {}};
        e.bounds = {1e30f, 1e30f, -1e30f, -1e30f};
        // Two unions are kept: drawn is where the whole text would lie, e.bounds only what the
        // clip lets through. The screen tests use the first, covering and backing the second.
        Box drawn = e.bounds;
        float left = 0, right = 0;
        for (const TextLine& line : l.lines) {
            if (line.glyphCount == 0) continue;
            left = std::min(left, line.x);
            right = std::max(right, line.x + line.width);
            // line.top counts down from the top of the rectangle while local y goes up. With yMax
            // 50, top 20 and height 24 the line spans y 6 to 30.
            const float top = r.yMax() - line.top;
            const Box whole = PixelBox(m, r.xMin() + line.x, top - line.height, r.xMin() + line.x + line.width, top);
            drawn = {std::min(drawn.x0, whole.x0), std::min(drawn.y0, whole.y0), std::max(drawn.x1, whole.x1),
                     std::max(drawn.y1, whole.y1)};
            const Box seen = whole.Intersect(clip);
            if (seen.empty()) continue;
            e.lines.push_back(seen);
            e.bounds = {std::min(e.bounds.x0, seen.x0), std::min(e.bounds.y0, seen.y0), std::max(e.bounds.x1, seen.x1),
                        std::max(e.bounds.y1, seen.y1)};
        }
        // A text with no visible line, such as one scrolled out of its mask, is neither reported
        // nor recorded.
        if (e.lines.empty()) return;
        // Measured in the rectangle's own units, before the mapping, so the scale of the canvas
        // does not change the result.
        const float top = l.lines.front().top, bottom = top + l.height;
        if (left < -kTolerance || right > r.width + kTolerance || top < -kTolerance || bottom > r.height + kTolerance)
            Report(LayoutProblem::Kind::OutsideItsBox, e.name, " needs " + Size(right - left, l.height) +
                                                                   " and leaves its box of " + Size(r.width, r.height));
        if (l.brokenWords > 0) Report(LayoutProblem::Kind::SplitWord, e.name, " splits a word between letters");
        // A clip smaller than the screen comes from a mask, where text cut at the border is
        // expected. The two screen tests are then left out.
        const bool clippedByMask = !clip.Contains(screen_);
        // The edge test runs only if this one passes, so a text gets one of the two reports at
        // most.
        if (!clippedByMask && !screen_.Contains(drawn))
            Report(LayoutProblem::Kind::OutsideTheScreen, e.name,
                   " runs off the screen: " + Size(drawn.x0, drawn.y0) + " to " + Size(drawn.x1, drawn.y1) + " of " +
                       Size(screen_.x1, screen_.y1));
        else if (!clippedByMask && !KeepsOffTheEdge(drawn))
            Report(LayoutProblem::Kind::AtTheEdge, e.name,
                   " touches the edge of the screen or its safe area: " + Size(drawn.x0, drawn.y0) + " to " +
                       Size(drawn.x1, drawn.y1) + " of " + Size(safe_.x0, safe_.y0) + " to " + Size(safe_.x1, safe_.y1));
        entries_.push_back(std::move(e));
    }

    void CheckTextsAgainstEachOther()
    {
        for (size_t t = 0; t < entries_.size(); ++t) {
            // A text covered by a later opaque graphic is not seen, so its backing and its
            // overlaps with later texts do not matter.
            if (entries_[t].role != Role::Text || HiddenLater(t)) continue;
            CheckBacking(t);
            // Starts past t, so a pair is reported once, under the text drawn first.
            for (size_t u = t + 1; u < entries_.size(); ++u)
                if (entries_[u].role == Role::Text && Overlap(t, u))
                    Report(LayoutProblem::Kind::Overlap, entries_[t].name, " and " + entries_[u].name + " overlap");
        }
    }

    std::vector<LayoutProblem> problems;

private:
    static std::string Size(float w, float h)
    {
        std::ostringstream s;
        s << std::lround(w) << "x" << std::lround(h);
        return s.str();
    }

    void Report(LayoutProblem::Kind kind, const std::string& who, const std::string& what)
    {
        problems.push_back({kind, who + what});
    }

    // The first graphic under each line that it meets must be a backing that holds the whole line.
    void CheckBacking(size_t t)
    {
        const Entry& text = entries_[t];
        for (const Box& line : text.lines) {
            // Goes down from just under the text. Other texts and graphics that miss the line are
            // passed over, and so is a backing too faint or too small to hold it. The search for
            // this line ends at a good backing, at a picture, or at the bottom, which is no
            // problem.
            for (size_t k = t; k-- > 0;) {
                const Entry& under = entries_[k];
                if (under.role == Role::Text || under.bounds.Intersect(line).empty()) continue;
                // The share follows the text's own alpha: an opaque text needs a backing of 0.5,
                // one faded to 0.4 needs only 0.2.
                if (under.role == Role::Backing && under.alpha >= kBackingAlpha * std::min(1.0f, text.alpha) &&
                    under.bounds.Contains(line))
                    break;
                if (under.role == Role::Picture) {
                    Report(LayoutProblem::Kind::OverPicture, text.name,
                           " is drawn over " + under.name + " with no backing of its own");
                    // One report per text is enough, even if several of its lines lie over
                    // pictures.
                    return;
                }
            }
        }
    }

    // Under something opaque drawn after it (a panel over the screen).
    bool HiddenLater(size_t t) const
    {
        // Only later entries can cover it, and one of them must hold all its visible lines alone;
        // covers are not added together.
        for (size_t k = t + 1; k < entries_.size(); ++k)
            if (entries_[k].role != Role::Text && entries_[k].alpha >= kCoverAlpha &&
                entries_[k].bounds.Contains(entries_[t].bounds))
                return true;
        return false;
    }

    // Lines of two texts that cross, unless something opaque drawn between them hides the earlier.
    bool Overlap(size_t t, size_t u) const
    {
        for (const Box& a : entries_[t].lines)
            for (const Box& b : entries_[u].lines) {
                // Compared line by line, since the boxes of whole texts may cross where neither
                // has words. Crossings no more than a pixel wide or high do not count.
                const Box both = a.Intersect(b);
                if (both.empty()) continue;
                bool hidden = false;
                // Strictly between the two: a cover below t hides neither, and one above u is not
                // looked at here.
                for (size_t k = t + 1; k < u && !hidden; ++k)
                    hidden = entries_[k].role != Role::Text && entries_[k].alpha >= kCoverAlpha &&
                             entries_[k].bounds.Contains(both);
                if (!hidden) return true;
            }
        return false;
    }

    // Lines keep a little air to the screen's edge and stay inside the safe area.
    bool KeepsOffTheEdge(const Box& drawn) const
    {
        // On a 1080 by 1920 frame this is 27 pixels; the fixed two take over when the shorter side
        // is under 80.
        const float side = std::max(kEdgeAir, kSideAir * std::min(screen_.x1, screen_.y1));
        return drawn.x0 >= safe_.x0 + side && drawn.y0 >= safe_.y0 + kEdgeAir && drawn.x1 <= safe_.x1 - side &&
               drawn.y1 <= safe_.y1 - kEdgeAir;
    }

    // Starts at 0, 0, so x1 and y1 are also the frame's width and height.
    Box screen_;
    Box safe_;
    std::vector<Entry> entries_;
};

} // namespace

std::vector<LayoutProblem> CheckLayout(int frameWidth, int frameHeight)
{
    UiSystem& ui = UiSystem::Get();
    // Must come first, as the rectangles and text lines read below are results of the layout.
    ui.UpdateLayout();
    Checker checker(frameWidth, frameHeight);
    // The 3D view lies under the canvases, so it is recorded before them; texts can then find it
    // below and it cannot hide them.
    checker.AddWorld();
    for (Canvas* canvas : ui.CanvasesInDrawOrder())
        ui.VisitGraphics(canvas, frameWidth, frameHeight, [&](const GraphicVisit& v) { checker.Add(v); });
    checker.CheckTextsAgainstEachOther();
    // Moved explicitly, because a member of a local object would otherwise be copied.
    return std::move(checker.problems);
}

std::string Describe(const std::vector<LayoutProblem>& problems)
{
    // One line per problem, and an empty string when there are none.
    std::string out;
    for (const LayoutProblem& p : problems) out += p.message + "\n";
    return out;
}

} // namespace engine
