/*
 * Lays out and draws the registered canvases. Changes raise one shared dirty flag; UpdateLayout,
 * run at late update and again before drawing, lowers it, rebuilds the root canvases and then
 * sends resize notices. Draw takes the canvases in sorting order and walks each through
 * VisitGraphics, which carries clip, alpha and raycast state down the object tree and hands every
 * visited graphic to a callback. An enabled nested canvas that overrides sorting is left out of
 * its parent's walk.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Starts raised so that the first update lays everything out.
bool g_dirty = true;
// Number of open LayoutScopes; while it is above zero, MarkLayoutDirty does nothing.
int g_scopes = 0;

// Flips y about the frame height: in a frame 600 high, y 0 maps to 600 and y 600 to 0.
Matrix4x4 ScreenToPixel(int frameHeight)
{
    Matrix4x4 m;
    m.at(1, 1) = -1;
    m.at(1, 3) = static_cast<float>(frameHeight);
    return m;
}

// Takes the upright box around the four mapped corners, so a turned mask clips to its bounding
// box, not to its own outline.
PixelRect PixelBounds(const RectTransform* rt, const Matrix4x4& worldToPixel)
{
    auto c = rt->worldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& w : c) {
        Vector3 p = worldToPixel.MultiplyPoint(w);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Pixels whose centres lie inside.
    return {static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
            static_cast<int>(std::ceil(x1 - 0.5f)), static_cast<int>(std::ceil(y1 - 0.5f))};
}

void CollectRects(GameObject* go, std::vector<Ref<RectTransform>>& out)
{
    if (!go->activeSelf()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) out.emplace_back(rt);
    for (const auto& ch : go->children()) CollectRects(ch.get(), out);
}

// What the canvas walk looks for in a component, found once per component type:
// the walk meets every component of every canvas each frame.
struct WalkRoles {
    bool canvas = false, group = false, mask = false, rectMask = false, graphic = false;
};

// References into the map stay valid as it grows, because unordered_map does not move its elements
// on rehash. VisitGraphics relies on this when it keeps pointers to several roles.
const WalkRoles& RolesOf(Component* c)
{
    thread_local std::unordered_map<const std::type_info*, WalkRoles> byType;
    const std::type_info* type = &typeid(*c);
    auto it = byType.find(type);
    if (it == byType.end()) {
        WalkRoles r;
        r.canvas = dynamic_cast<Canvas*>(c) != nullptr;
        r.group = dynamic_cast<CanvasGroup*>(c) != nullptr;
        r.mask = dynamic_cast<Mask*>(c) != nullptr;
        r.rectMask = dynamic_cast<RectMask*>(c) != nullptr;
        r.graphic = dynamic_cast<Graphic*>(c) != nullptr;
        it = byType.emplace(type, r).first;
    }
    return it->second;
}

// Recalculates parents before their children. Unlike CollectRects, it also goes through inactive
// objects.
void SyncTree(GameObject* go)
{
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) rt->Recalculate();
    for (const auto& ch : go->children()) SyncTree(ch.get());
}
} // namespace

UiSystem::LayoutScope::LayoutScope() { ++g_scopes; }
UiSystem::LayoutScope::~LayoutScope() { --g_scopes; }

UiSystem& UiSystem::Get()
{
    static UiSystem system;
    return system;
}

void UiSystem::Attach()
{
    static bool passAdded = false;
    // The overlay pass is added once per process, while the systems are handed to whichever engine
    // is current on each call.
    if (!passAdded) {
        passAdded = true;
        Screen::AddOverlayPass("ui", kOverlayOrder, [](Image& frame) { UiSystem::Get().Draw(frame); });
    }
    if (Engine* e = Engine::Current()) {
        e->AddSystem(&Get());
        e->AddSystem(&EventSystem::Get());
    }
}

void UiSystem::MarkLayoutDirty()
{
    if (g_scopes == 0) g_dirty = true;
}

bool UiSystem::layoutDirty() { return g_dirty; }

void UiSystem::Register(Canvas* canvas)
{
    Attach();
    // Registering again moves the canvas to the end instead of listing it twice; entries whose
    // canvas is gone are dropped as well.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
    canvases_.emplace_back(canvas);
    MarkLayoutDirty();
}

void UiSystem::Unregister(Canvas* canvas)
{
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
    MarkLayoutDirty();
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const
{
    std::vector<Canvas*> out;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->drawsOnItsOwn()) out.push_back(c);
    // A higher sortingOrder comes later and so draws on top; ties go by registration order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->registrationOrder() < b->registrationOrder();
    });
    return out;
}

void UiSystem::UpdateLayout(bool force)
{
    std::vector<Canvas*> roots;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Runs even when nothing is dirty and outside any scope, so a mark made here starts the loop
    // below.
    for (Canvas* c : roots) c->UpdateRootRect();
    // Four rounds at most, so handlers that keep changing the layout cannot hang the frame; a flag
    // still raised afterwards waits for the next call. Force counts for the first round only.
    for (int round = 0; round < 4 && (g_dirty || force); ++round) {
        force = false;
        {
            // Marks made by the rebuild itself are ignored while the scope is open; otherwise each
            // rebuild could ask for another round.
            LayoutScope scope;
            g_dirty = false;
            for (Canvas* c : roots) {
                RectTransform* rt = c->rectTransform();
                if (!rt) continue;
                SyncTree(c->gameObject());
                LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
            }
        }
        // Resize handlers may change the layout again; another round follows then.
        std::vector<Ref<RectTransform>> rects;
        for (Canvas* c : roots) CollectRects(c->gameObject(), rects);
        // The scope has closed, so marks made by handlers count again. A handler may also destroy
        // or deactivate a later object, hence the Ref and the active check.
        for (auto& r : rects)
            if (RectTransform* rt = r.get(); rt && rt->gameObject()->activeInHierarchy()) rt->NotifyResizeIfChanged();
    }
}

void UiSystem::OnLateUpdate() { UpdateLayout(); }

bool UiSystem::WorldToPixel(const Canvas* canvas, int frameWidth, int frameHeight, Matrix4x4* out) const
{
    // The root canvas decides the mode and camera for the canvases nested in it.
    const Canvas* root = canvas->rootCanvas();
    if (root->renderMode != RenderMode::WorldSpace) {
        *out = ScreenToPixel(frameHeight);
        return true;
    }
    const Camera* cam = dynamic_cast<const Camera*>(root->worldCamera.get());
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    // Clip space to pixels, y down; the divide by w happens when points are mapped.
    Matrix4x4 toPixel;
    // Maps -1..1 to the frame: at width 800, x -1, 0 and 1 give 0, 400 and 800. At height 600, y 1
    // gives 0 and y -1 gives 600.
    toPixel.at(0, 0) = static_cast<float>(frameWidth) * 0.5f;
    toPixel.at(0, 3) = static_cast<float>(frameWidth) * 0.5f;
    toPixel.at(1, 1) = -static_cast<float>(frameHeight) * 0.5f;
    toPixel.at(1, 3) = static_cast<float>(frameHeight) * 0.5f;
    *out = toPixel * cam->projectionMatrix() * cam->worldToCameraMatrix();
    return true;
}

void UiSystem::VisitGraphics(Canvas* canvas, int frameWidth, int frameHeight,
                             const std::function<void(const GraphicVisit&)>& fn) const
{
    if (!canvas || !canvas->gameObject()) return;
    Matrix4x4 worldToPixel;
    if (!WorldToPixel(canvas, frameWidth, frameHeight, &worldToPixel)) return;
    GameObject* start = canvas->gameObject();

    struct State {
        PixelRect clip;
        float alpha;
        bool blocks;
    };
    // Groups above the canvas still count, but the clip starts as the whole frame, so masks above
    // it do not cut it.
    State initial{{0, 0, frameWidth, frameHeight},
                  start->parent() ? CanvasGroup::AlphaOf(start->parent()) : 1.0f,
                  start->parent() ? CanvasGroup::AllowsRaycasts(start->parent()) : true};

    // The state is passed by value: what an object changes reaches its descendants, not its
    // siblings.
    std::function<void(GameObject*, State)> walk = [&](GameObject* go, State st) {
        if (!go->activeSelf()) return;
        // Each component's part is looked up once here and reused by the passes below.
        const auto& components = go->components();
        // The first 16 roles are kept on the stack, without allocating for each object; components
        // past that are looked up again.
        constexpr size_t kKept = 16;
        const WalkRoles* kept[kKept];
        auto roles = [&](size_t i) -> const WalkRoles& {
            return i < kKept ? *kept[i] : RolesOf(components[i].get());
        };
        Canvas* nested = nullptr;
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            const WalkRoles& r = RolesOf(c);
            if (i < kKept) kept[i] = &r;
            if (!nested && r.canvas && !c->IsDestroyRequested()) nested = static_cast<Canvas*>(c);
        }
        // A disabled nested canvas does not stop the walk, so its graphics draw with the parent
        // canvas.
        if (go != start && nested && nested->enabled() && nested->overrideSorting) return;  // draws on its own
        for (size_t i = 0; i < components.size(); ++i) {
            if (!roles(i).group) continue;
            auto* group = static_cast<CanvasGroup*>(components[i].get());
            if (!group->enabled()) continue;
            // Alpha normally multiplies down the tree: 0.5 under 0.5 gives 0.25. A group that
            // ignores its parents starts afresh and stays at 0.5.
            if (group->ignoreParentGroups) {
                st.alpha = group->alpha;
                st.blocks = group->blocksRaycasts;
            } else {
                st.alpha *= group->alpha;
                st.blocks = st.blocks && group->blocksRaycasts;
            }
        }
        bool hideGraphic = false;
        // Masks narrow only the children's clip; graphics on the mask's own object keep st.clip.
        // Several masks on one object intersect.
        PixelRect childClip = st.clip;
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->enabled()) continue;
            const WalkRoles& r = roles(i);
            if (r.mask) {
                auto* m = static_cast<Mask*>(c);
                hideGraphic = !m->showMaskGraphic;
                if (RectTransform* rt = m->rectTransform()) childClip = childClip.Intersect(PixelBounds(rt, worldToPixel));
            } else if (r.rectMask) {
                auto* rm = static_cast<RectMask*>(c);
                if (RectTransform* rt = rm->rectTransform()) childClip = childClip.Intersect(PixelBounds(rt, worldToPixel));
            }
        }
        // Graphics wait for their own pass because a group or mask may come later in the component
        // list and must already have taken effect. Hidden ones are reported too, with the flag
        // set.
        for (size_t i = 0; i < components.size(); ++i) {
            if (!roles(i).graphic) continue;
            auto* g = static_cast<Graphic*>(components[i].get());
            if (!g->enabled() || g->IsDestroyRequested()) continue;
            fn({g, canvas, st.clip, st.alpha, st.blocks, hideGraphic, &worldToPixel});
        }
        State child{childClip, st.alpha, st.blocks};
        // Children come after the object's own graphics and so draw over them.
        for (const auto& ch : go->children()) walk(ch.get(), child);
    };
    walk(start, initial);
}

void UiSystem::Draw(Image& frame)
{
    // Catches layout changes made since the late update, and runs even when the frame is empty.
    UpdateLayout();
    if (frame.empty()) return;
    Rasterizer2D raster(frame);
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        VisitGraphics(canvas, frame.width(), frame.height(), [&](const GraphicVisit& v) {
            if (v.hidden || v.alpha <= 0 || v.clip.empty()) return;
            raster.SetClip(v.clip);
            UiDrawContext ctx;
            ctx.raster = &raster;
            ctx.alpha = v.alpha;
            ctx.worldToPixel = *v.worldToPixel;
            v.graphic->Draw(ctx);
        });
    }
}

} // namespace engine
