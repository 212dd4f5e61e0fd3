/*
 * Converts points between world, viewport and screen space, and draws the scene in software into a
 * camera's target texture or the screen frame. Render goes in stages: choose and clear the target,
 * gather the renderers that pass the layer mask and frustum test, sort their material slots, then
 * project, select, light and rasterize slot by slot. Transformed vertices and lighting are
 * computed on demand and kept per renderer, so slots sharing a mesh do not repeat them. Working
 * buffers come from a pool that nested renders step through, and cameras drawing to the screen
 * share one depth buffer. Enabled cameras sit in a registry that main and allCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Bare pointers in the order the cameras were enabled. The list owns none of them, so a camera has
// to leave it before its memory goes.
std::vector<Camera*>& Registry()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unregister(Camera* c)
{
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// True when the box lies wholly outside one plane of the view volume.
bool OutsideFrustum(const Bounds& b, const Matrix4x4& vp)
{
    Vector3 mn = b.min(), mx = b.max();
    // One bit per plane. ANDing the corner codes leaves a bit set only when all eight corners lie
    // beyond that same plane. Four corners off to the left (1) and four to the right (2) give 0,
    // so a box spanning the view is kept. A box can also be off screen with no single plane
    // separating it; it is kept too, which costs work but loses nothing visible.
    int all = 63;
    for (int i = 0; i < 8; ++i) {
        Vector3 p{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        Vector4 c = vp * Vector4(p, 1.0f);
        int code = 0;
        // Compared with w before any division, so corners behind the eye need no special case.
        if (c.x < -c.w) code |= 1;
        if (c.x > c.w) code |= 2;
        if (c.y < -c.w) code |= 4;
        if (c.y > c.w) code |= 8;
        if (c.z < -c.w) code |= 16;
        if (c.z > c.w) code |= 32;
        all &= code;
        if (!all) return false;
    }
    return all != 0;
}

// How many pixels the box spans on a target w x h, along its longer side on
// screen; very many when a corner is at or behind the eye.
float ScreenSpan(const Bounds& b, const Matrix4x4& vp, int w, int h)
{
    Vector3 mn = b.min(), mx = b.max();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 8; ++i) {
        Vector3 p{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        Vector4 c = vp * Vector4(p, 1.0f);
        // Written as a negation so that a NaN w is caught too. Infinity fails every "span <
        // coarseBelow" test, so a box that reaches the eye keeps its detailed mesh.
        if (!(c.w > 0)) return std::numeric_limits<float>::infinity();
        const float x = c.x / c.w, y = c.y / c.w;
        x0 = i ? std::min(x0, x) : x;
        x1 = i ? std::max(x1, x) : x;
        y0 = i ? std::min(y0, y) : y;
        y1 = i ? std::max(y1, y) : y;
    }
    // Normalized coordinates run from -1 to 1, hence the half: x from -0.25 to 0.25 on a target
    // 800 wide gives 0.5 * 0.5 * 800 = 200 pixels.
    return std::max((x1 - x0) * 0.5f * static_cast<float>(w), (y1 - y0) * 0.5f * static_cast<float>(h));
}

struct DirectionalTerm {
    Vector3 towardLight;
    Color color;
};

// One renderer's vertices, transformed once per render.
struct Prepared {
    const Renderer* renderer;
    const Mesh* mesh;
    Matrix4x4 model;
    std::vector<Vector4> clip;
    std::vector<Color> light;  // per vertex, filled for the vertices a lit material draws
    std::vector<uint8_t> lightDone;  // which of light are filled
    Matrix4x4 normalMatrix;  // the inverse of model, once a lit material needs it
};

// One material slot of one renderer, the unit that is sorted and drawn. It names its Prepared by
// index because that vector may reallocate while items are still being gathered. The material
// pointer is borrowed and has to stay valid until the render ends.
struct DrawItem {
    size_t prepared;
    int slot;
    const Material* material;
    float distance;
    int id;
    bool transparent;
};

// The light at the vertices `used` marks that have none yet.
void ComputeLighting(Prepared& p, const std::vector<DirectionalTerm>& lights, Color ambient, const uint8_t* used)
{
    const Mesh& mesh = *p.mesh;
    // An empty light vector means no lit slot of this renderer has got here in this render. The
    // inverse is taken only then, so unlit renderers never pay for it; later slots add just the
    // vertices that lightDone lacks.
    if (p.light.empty()) {
        p.normalMatrix = p.model.inverse();
        p.light.resize(mesh.vertices.size());
        p.lightDone.assign(mesh.vertices.size(), 0);
    }
    const Matrix4x4& inv = p.normalMatrix;
    bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (!used[i] || p.lightDone[i]) continue;
        p.lightDone[i] = 1;
        // Without one normal per vertex the mesh is lit as if each vertex faced up in model space.
        Vector3 n = hasNormals ? mesh.normals[i] : Vector3::up();
        // Normals go through the inverse transpose, so non-uniform scale keeps them perpendicular.
        Vector3 wn{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                   inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                   inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
        wn = wn.normalized();
        Color l = ambient;
        for (const auto& d : lights) {
            // A surface turned away from the light gets 0; a negative amount would subtract from
            // the ambient and the other lights.
            float k = std::max(0.0f, Vector3::Dot(wn, d.towardLight));
            l.r += d.color.r * k;
            l.g += d.color.g * k;
            l.b += d.color.b * k;
        }
        p.light[i] = l;
    }
}

// What one render works in, kept between renders so its vectors keep their
// capacity. A render started from inside another (a camera callback drawing
// a second camera) gets its own.
struct RenderScratch {
    std::vector<Prepared> prepared;  // the first `used` are this render's
    size_t used = 0;
    std::vector<DrawItem> items;
    std::vector<Renderer*> renderers;
    std::vector<DirectionalTerm> lights;
    std::vector<ClipVertex> verts;
    std::vector<uint8_t> drawn;  // the vertices the slot being drawn uses
    Rasterizer::Scratch raster;
};

// Hands out the pool entry at the current depth and gives it back on destruction, so leases must
// end in the reverse order of their creation, as locals do. Entries are held by unique_ptr:
// growing the pool for a nested render moves the pointers, not the scratch the outer render is
// using. Pool and depth are unguarded statics, so renders have to stay on one thread.
class ScratchLease {
public:
    ScratchLease()
    {
        auto& pool = Pool();
        if (Depth() == pool.size()) pool.push_back(std::make_unique<RenderScratch>());
        scratch_ = pool[Depth()++].get();
    }
    ~ScratchLease() { --Depth(); }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    RenderScratch& operator*() const { return *scratch_; }

private:
    static std::vector<std::unique_ptr<RenderScratch>>& Pool()
    {
        static std::vector<std::unique_ptr<RenderScratch>> pool;
        return pool;
    }
    static size_t& Depth()
    {
        static size_t depth = 0;
        return depth;
    }
    RenderScratch* scratch_;
};

} // namespace

int Camera::pixelWidth() const { return targetTexture_ ? targetTexture_->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture_ ? targetTexture_->height() : Screen::height(); }

float Camera::aspect() const
{
    // A positive aspect_ overrides the target's shape; otherwise 800 x 400 pixels give 2, and a
    // target without height gives 1 instead of dividing by zero.
    if (aspect_ > 0) return aspect_;
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    Transform* t = transform();
    if (!t) return Matrix4x4::identity();
    // Scale is fixed at one, so a scaled camera object does not stretch the view.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    float a = aspect();
    // orthographicSize is half the visible height: 5 with an aspect of 2 shows 20 units across and
    // 10 high.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 c = projectionMatrix() * Vector4(view, 1.0f);
    float w = c.w != 0 ? c.w : 1e-20f;
    // z is the distance along the camera's forward axis, not clip depth, because
    // ViewportToWorldPoint takes that distance back. It is negative behind the camera, and callers
    // need to look at it: x and y can still fall between 0 and 1 there.
    return {c.x / w * 0.5f + 0.5f, c.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const
{
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const
{
    return {s.x / static_cast<float>(std::max(1, pixelWidth())), s.y / static_cast<float>(std::max(1, pixelHeight())),
            s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const
{
    Transform* t = transform();
    if (!t) return {};
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // The field of view is vertical and v.z is depth along the forward axis, not length along
        // the ray. With 90 degrees and aspect 1, th is 1, so viewport (1, 0.5) at depth 10 becomes
        // local (10, 0, 10).
        float th = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        local = {nx * th * aspect() * v.z, ny * th * v.z, v.z};
    }
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector2 v) const
{
    Transform* t = transform();
    if (!t) return {};
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, t->forward());
    // A second point one unit deeper on the same line of sight gives the direction. The ray starts
    // on the near plane, not at the eye.
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector2 s) const
{
    Vector3 v = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

// Shared by all cameras that draw to the screen, so one that does not clear it works with the
// depths earlier cameras left.
std::vector<float>& Camera::screenDepth()
{
    static std::vector<float> depth;
    return depth;
}

void Camera::Render()
{
    // Returns before BeginCamera, so a camera without a transform never begins a render that it
    // would not end.
    if (!transform()) return;
    RenderPipeline::BeginCamera(*this);

    Image* color = nullptr;
    float* depthBuffer = nullptr;
    if (targetTexture_) {
        targetTexture_->Create();
        color = &targetTexture_->image();
        depthBuffer = targetTexture_->depth().data();
    } else {
        Image& frame = Screen::frame();
        if (frame.width() != Screen::width() || frame.height() != Screen::height())
            Screen::SetSize(Screen::width(), Screen::height());
        auto& sd = screenDepth();
        // resize gives 1 to added entries only and keeps the old depths; clearing is up to the
        // branches below.
        sd.resize(static_cast<size_t>(frame.width()) * frame.height(), 1.0f);
        color = &frame;
        depthBuffer = sd.data();
    }
    ScratchLease lease;
    RenderScratch& work = *lease;
    Rasterizer raster(*color, depthBuffer, &work.raster);
    // An overlay ignores clearFlags and keeps the colours already drawn beneath it. For other
    // cameras, a flag matching neither branch clears nothing.
    if (renderType == RenderType::Overlay) {
        if (overlayClearsDepth) raster.ClearDepth();
    } else if (clearFlags == ClearFlags::SolidColor) {
        raster.ClearColor(Color32::From(backgroundColor));
        raster.ClearDepth();
    } else if (clearFlags == ClearFlags::Depth) {
        raster.ClearDepth();
    }

    Matrix4x4 view = worldToCameraMatrix();
    Matrix4x4 vp = projectionMatrix() * view;
    Vector3 eye = transform()->position();

    // Gather what this camera sees, after the begin callbacks had their say.
    std::vector<Prepared>& prepared = work.prepared;
    work.used = 0;
    std::vector<DrawItem>& items = work.items;
    items.clear();
    std::vector<Renderer*>& renderers = work.renderers;
    // Iterates over a copy, because the loop calls into renderers and a change to the active list
    // would invalidate iterators into it.
    renderers.assign(Renderer::Active().begin(), Renderer::Active().end());
    for (Renderer* r : renderers) {
        GameObject* go = r->gameObject();
        if (!go || !r->isActiveAndEnabled() || !Layers::InMask(go->layer(), cullingMask)) continue;
        const Mesh* mesh = r->drawMesh();
        if (!mesh || mesh->vertices.empty()) continue;
        const auto& mats = r->sharedMaterials();
        // The world matrix once: the bounds and the vertex transform share it.
        Transform* t = r->transform();
        if (!t) continue;
        Matrix4x4 model = t->localToWorldMatrix();
        Bounds b = r->boundsAt(model);
        if (OutsideFrustum(b, vp)) continue;
        // Each mesh holds the threshold below which its own coarser version takes over, so the
        // walk can go several steps: with thresholds 100 and then 50, a span of 40 goes down two
        // levels and a span of 70 one. This comes before the slots are counted, since the submesh
        // count must be that of the mesh drawn.
        if (coarseMeshes && mesh->coarse) {
            const float span = ScreenSpan(b, vp, color->width(), color->height());
            while (mesh->coarse && !mesh->coarse->vertices.empty() && span < mesh->coarseBelow) mesh = mesh->coarse.get();
        }
        float distance = (b.center - eye).magnitude();
        // The index is claimed only once a slot has produced an item. A renderer with nothing to
        // draw leaves it for the next one.
        size_t index = work.used;
        bool any = false;
        // Materials beyond the submesh count, and submeshes beyond the material count, are not
        // drawn.
        int slots = std::min(static_cast<int>(mats.size()), mesh->subMeshCount());
        for (int slot = 0; slot < slots; ++slot) {
            const Material* m = mats[slot].get();
            if (!m) continue;  // an empty slot draws nothing
            items.push_back({index, slot, m, distance, r->GetInstanceID(), m->transparent()});
            any = true;
        }
        if (!any) continue;
        if (work.used == prepared.size()) prepared.emplace_back();
        Prepared& p = prepared[work.used++];
        p.renderer = r;
        p.mesh = mesh;
        p.model = model;
        // Empty vectors mark the work as not yet done in this render. Entries are reused, so
        // without the clearing the drawing loop would take an earlier render's positions and light
        // for current ones.
        p.clip.clear();
        p.light.clear();
        p.lightDone.clear();
    }
    // Opaque items come first, nearest first, so that depth testing can reject hidden pixels
    // early. Transparent ones follow by queue offset and then farthest first, because blending
    // needs what lies behind to be drawn already: at equal offsets, distance 10 precedes distance
    // 5. Instance id and slot break ties, which keeps the order of equally distant items steady
    // between frames.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) {
            if (a.material->renderQueueOffset != b.material->renderQueueOffset)
                return a.material->renderQueueOffset < b.material->renderQueueOffset;
            if (a.distance != b.distance) return a.distance > b.distance;
        } else if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        if (a.id != b.id) return a.id < b.id;
        return a.slot < b.slot;
    });

    std::vector<DirectionalTerm>& lights = work.lights;
    lights.clear();
    for (Light* l : Light::Active()) {
        if (!l->isActiveAndEnabled()) continue;
        lights.push_back({-l->direction().normalized(), l->color * l->intensity});
    }
    // The default stands in only when no light is enabled; an enabled light of intensity 0 still
    // counts and suppresses it.
    if (lights.empty()) lights.push_back({-RenderSettings::defaultLightDirection.normalized(), RenderSettings::defaultLightColor});
    Color ambient = RenderSettings::ambientLight;
    constexpr float MinAmbient = 0.05f;
    // Keeps unlit sides from going fully black: an ambient of (0, 0.2, 0) becomes (0.05, 0.2,
    // 0.05).
    ambient.r = std::max(ambient.r, MinAmbient);
    ambient.g = std::max(ambient.g, MinAmbient);
    ambient.b = std::max(ambient.b, MinAmbient);

    std::vector<ClipVertex>& verts = work.verts;
    std::vector<uint8_t>& used = work.drawn;
    // A mesh is projected once for all its slots (they follow each other
    // unless a transparent queue splits them).
    size_t projected = static_cast<size_t>(-1);
    for (const DrawItem& item : items) {
        Prepared& p = prepared[item.prepared];
        const Mesh& mesh = *p.mesh;
        // The first item of a renderer transforms its vertices. They stay in its Prepared even
        // when other items come in between.
        if (p.clip.empty()) {
            Matrix4x4 mvp = vp * p.model;
            p.clip.resize(mesh.vertices.size());
            for (size_t i = 0; i < mesh.vertices.size(); ++i) p.clip[i] = mvp * Vector4(mesh.vertices[i], 1.0f);
        }
        // The rasterizer works on the mesh projected last, so returning to an earlier renderer
        // means projecting it again. For transparent items in the order A, B, A, the mesh of A is
        // projected twice but transformed once.
        if (projected != item.prepared) {
            raster.Project(p.clip.data(), p.clip.size());
            projected = item.prepared;
        }
        const Material& m = *item.material;
        RasterState st;
        st.blend = item.transparent;
        // Transparent surfaces leave the depth buffer alone, so they do not hide other transparent
        // ones drawn after them.
        st.depthWrite = !item.transparent;
        st.cullBack = m.cull == Material::Cull::Back;
        st.litFloor = m.lit;
        st.texture = m.mainTexture.get();
        st.textureScale = m.mainTextureScale;
        st.textureOffset = m.mainTextureOffset;
        const auto& tris = mesh.submeshes[item.slot];
        // Only the vertices of triangles that can reach a pixel are lit and filled in.
        used.assign(mesh.vertices.size(), 0);
        // Must follow Project and precede DrawSelected with the same triangles and state. It marks
        // the needed vertices in used, and a result of 0 skips lighting and filling altogether.
        if (!raster.Select(tris.data(), tris.size(), st, used.data())) continue;
        if (m.lit) ComputeLighting(p, lights, ambient, used.data());
        verts.resize(mesh.vertices.size());
        bool hasUv = mesh.uv.size() == mesh.vertices.size();
        Color base = m.color;
        // An opaque material is drawn with alpha 1 whatever alpha its colour carries.
        float alpha = item.transparent ? base.a : 1.0f;
        constexpr float Floor = 1.0f / 255.0f;
        for (size_t i = 0; i < verts.size(); ++i) {
            // Skipped entries of verts still hold values from earlier items, so nothing may read a
            // vertex that used does not mark.
            if (!used[i]) continue;
            ClipVertex& v = verts[i];
            v.position = p.clip[i];
            if (m.lit) {
                const Color& l = p.light[i];
                // A channel the material has stays at least one 8-bit step above black: 0.01 under
                // light 0.05 gives 0.0005 and is raised to about 0.0039. A channel that is exactly
                // 0 stays 0, so pure colours gain no tint.
                v.r = base.r > 0 ? std::max(base.r * l.r, Floor) : 0.0f;
                v.g = base.g > 0 ? std::max(base.g * l.g, Floor) : 0.0f;
                v.b = base.b > 0 ? std::max(base.b * l.b, Floor) : 0.0f;
            } else {
                v.r = base.r;
                v.g = base.g;
                v.b = base.b;
            }
            v.a = alpha;
            v.u = hasUv ? mesh.uv[i].x : 0.0f;
            v.v = hasUv ? mesh.uv[i].y : 0.0f;
        }
        raster.DrawSelected(verts.data(), tris.data(), st);
    }

    // The scratch lease is still held here, so a camera rendered from an end callback takes the
    // next pool entry.
    RenderPipeline::EndCamera(*this);
}

Camera* Camera::main()
{
    // With several tagged cameras, the one enabled earliest wins.
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop.
const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::OnEnable()
{
    // The search keeps a repeated enable from listing the camera twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Camera::OnDisable() { Unregister(this); }

// Covers a camera destroyed without being disabled first; after OnDisable this finds nothing and
// does no harm.
Camera::~Camera() { Unregister(this); }

} // namespace engine
