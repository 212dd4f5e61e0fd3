/*
 * Creates and places the patch. Create builds the object with its own unlit material but gives the
 * mesh filter no mesh, so there is nothing to draw until Fit writes the grid and hands it over.
 * Follow stores the caster, and LateUpdate then copies the caster's active state onto the
 * renderer's enabled flag. Each patch owns its material and mesh, while the texture is built once
 * for all of them.
 */
#include "engine/render/ContactShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Lifted a hair above what it lies on, so it wins the depth test against it.
constexpr float Lift = 0.01f;

// 0 at the edges, 1 in the middle, smooth in between.
float Fade(float t)
{
    // Distance to the nearer edge, scaled to 0..1 and then smoothstepped: t = 0.25 gives x = 0.5
    // and a result of 0.5.
    const float x = std::clamp((0.5f - std::fabs(t - 0.5f)) * 2.0f, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

std::shared_ptr<const Image> MakeSoftTexture()
{
    constexpr int Size = 32;
    auto image = std::make_shared<Image>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Sampling at texel centres keeps the picture symmetric: u runs from 1/64 to 63/64, so
            // corner texels round to alpha 0 and the four middle ones to 254.
            const float u = (static_cast<float>(x) + 0.5f) / Size, v = (static_cast<float>(y) + 0.5f) / Size;
            const float a = Fade(u) * Fade(v);
            image->Set(x, y, Color32(255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))));
        }
    return image;
}

} // namespace

const std::shared_ptr<const Image>& ContactShadow::SoftTexture()
{
    static const std::shared_ptr<const Image> texture = MakeSoftTexture();
    return texture;
}

ContactShadow* ContactShadow::Create(Transform* parent, float strength)
{
    GameObject* go = GameObject::Create("ContactShadow", parent);
    go->AddComponent<MeshFilter>();
    auto material = std::make_shared<Material>("ContactShadow", Color(0, 0, 0, std::clamp(strength, 0.0f, 1.0f)));
    material->mainTexture = SoftTexture();
    material->lit = false;
    material->blend = Material::Blend::Transparent;
    material->renderQueueOffset = -1;  // under every other see-through surface at the same distance
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go->AddComponent<ContactShadow>();
}

void ContactShadow::Fit(const Bounds& footprint, float grow, float fade)
{
    Transform* t = transform();
    auto* filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    if (!t || !filter) return;
    const Vector3 min = footprint.min(), size = footprint.size();
    t->SetPosition({footprint.center.x, min.y + Lift, footprint.center.z});
    t->SetRotation(Quaternion::identity());
    // The parent may be scaled (an item's pop); the patch's world size is what counts.
    const Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3::one();
    // Cancels the parent's scale as it is now: a parent scaled by 2 gives 0.5 here. A zero scale
    // falls back to 1 instead of dividing by zero.
    t->SetLocalScale({parentScale.x != 0 ? 1.0f / parentScale.x : 1.0f, 1.0f,
                      parentScale.z != 0 ? 1.0f / parentScale.z : 1.0f});

    // Corners along each axis: the outer edge, the end of the fade, and mirrored.
    const float hx = std::max(0.0f, size.x * 0.5f + grow), hz = std::max(0.0f, size.z * 0.5f + grow);
    // The fade can't pass the middle, or the inner grid lines would cross. With hx = 1.1, a fade
    // of 0.3 puts xs at -1.1, -0.8, 0.8, 1.1; a fade of 5 puts both inner lines at 0.
    const float fx = std::clamp(fade, 0.0f, hx), fz = std::clamp(fade, 0.0f, hz);
    const float xs[4] = {-hx, -hx + fx, hx - fx, hx}, zs[4] = {-hz, -hz + fz, hz - fz, hz};
    // The repeated 0.5 makes the centre cell sample only the darkest point of the texture, while
    // the border cells sweep from edge to middle.
    constexpr float uvs[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    mesh_->name = "ContactShadow";
    mesh_->vertices.clear();
    mesh_->normals.clear();
    mesh_->uv.clear();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            mesh_->vertices.push_back({xs[i], 0.0f, zs[j]});
            mesh_->normals.push_back(Vector3::up());
            mesh_->uv.push_back({uvs[i], uvs[j]});
        }
    std::vector<uint32_t> tris;
    for (uint32_t j = 0; j < 3; ++j)
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t a = j * 4 + i, b = a + 1, c = a + 4, d = a + 5;
            // Clockwise seen from above.
            tris.insert(tris.end(), {a, c, d, a, d, b});
        }
    mesh_->submeshes = {std::move(tris)};
    mesh_->RecalculateBounds();
    filter->mesh = mesh_;
}

void ContactShadow::Follow(GameObject* caster)
{
    caster_ = caster;
    // Tells a patch that was never given a caster, which stays as it is, from one whose caster is
    // gone, which must hide; caster_ is null in both cases.
    follows_ = true;
    Show(caster && caster->activeInHierarchy());
}

void ContactShadow::LateUpdate()
{
    if (!follows_) return;
    GameObject* c = caster_.get();
    Show(c && c->activeInHierarchy());
}

void ContactShadow::Show(bool shown)
{
    GameObject* go = gameObject();
    if (!go) return;
    // The renderer is switched, not the object, so this component stays enabled and LateUpdate can
    // show the patch again.
    if (auto* r = go->GetComponent<MeshRenderer>(); r && r->enabled() != shown) r->SetEnabled(shown);
}

} // namespace engine
