#pragma once
// Renderers: a per-renderer array of material slots (slot i draws sub-mesh i;
// an empty slot, or a missing one, draws nothing) and world bounds that are
// computed from the transform on every call, so they are right at once after
// a move and also for inactive objects.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

class Renderer : public Component {
public:
    using MaterialArray = std::vector<std::shared_ptr<Material>>;

    // The slots as assigned (shared assets).
    const MaterialArray& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(MaterialArray materials);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    // Sets slot 0 (creating it when the array is empty).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own instances: the first call replaces every shared
    // material with a clone, so changing one does not touch other renderers.
    const MaterialArray& materials();
    std::shared_ptr<Material> material();
    void SetMaterials(MaterialArray materials) { SetSharedMaterials(std::move(materials)); }
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    // The same for a world matrix the caller already has (the transform's own).
    virtual Bounds boundsAt(const Matrix4x4& localToWorld) const
    {
        (void)localToWorld;
        return bounds();
    }
    // The mesh drawn, or null.
    virtual const Mesh* drawMesh() const = 0;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

private:
    MaterialArray materials_;
    bool ownInstances_ = false;
};

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    Bounds boundsAt(const Matrix4x4& localToWorld) const override;
    const Mesh* drawMesh() const override;
};

} // namespace engine
