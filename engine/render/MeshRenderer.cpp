/*
 * Keeps a process-wide list of enabled renderers, manages their material slots, and computes world
 * bounds for mesh renderers. Enabling adds a renderer to the list, while disabling or destroying
 * removes it, so the raw pointers do not outlive their objects. Materials stay shared until
 * materials() is first called, which clones them once per assignment.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry()
{
    static std::vector<Renderer*> renderers;
    return renderers;
}
void Unregister(Renderer* r)
{
    auto& v = Registry();
    // Closes the gap without reordering the rest, and does nothing if r is absent, so disabling
    // and then destroying is fine.
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}
} // namespace

void Renderer::SetSharedMaterials(MaterialArray materials)
{
    materials_ = std::move(materials);
    ownInstances_ = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(material);
    // The flag covers the whole array, so the next materials() call clones every non-null slot
    // again, including earlier clones.
    ownInstances_ = false;
}

const Renderer::MaterialArray& Renderer::materials()
{
    if (!ownInstances_) {
        for (auto& m : materials_)
            if (m) m = m->Clone();
        ownInstances_ = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::material()
{
    const auto& m = materials();
    return m.empty() ? nullptr : m[0];
}

const std::vector<Renderer*>& Renderer::Active() { return Registry(); }

void Renderer::OnEnable()
{
    // Enabling twice must not list a renderer twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Renderer::OnDisable() { Unregister(this); }

Renderer::~Renderer() { Unregister(this); }

const Mesh* MeshRenderer::drawMesh() const
{
    auto* f = GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const
{
    const Mesh* mesh = drawMesh();
    Transform* t = transform();
    if (!mesh || !t) return Bounds(t ? t->position() : Vector3::zero(), Vector3::zero());
    return boundsAt(t->localToWorldMatrix());
}

Bounds MeshRenderer::boundsAt(const Matrix4x4& m) const
{
    const Mesh* mesh = drawMesh();
    if (!mesh) return Bounds(Vector3(m.at(0, 3), m.at(1, 3), m.at(2, 3)), Vector3::zero());
    const Bounds& b = mesh->bounds();
    // The box around the transformed corners of the mesh's own box.
    Vector3 c = m.MultiplyPoint3x4(b.center);
    Vector3 e;
    // Absolute values add up each axis's reach whatever its sign: a quarter turn about y makes
    // extents (1, 2, 3) into (3, 2, 1).
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.at(row, 0)) * b.extents.x + std::fabs(m.at(row, 1)) * b.extents.y +
                 std::fabs(m.at(row, 2)) * b.extents.z;
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

} // namespace engine
