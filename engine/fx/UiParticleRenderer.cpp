/*
 * Rebuilds a mesh of one camera-independent square per live particle on each draw, converting
 * world positions and sizes into this object's space.
 */
#include "engine/fx/UiParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ParticleSystem* UiParticleRenderer::drawnSystem() const
{
    if (system) return system.get();
    return GetComponent<ParticleSystem>();
}

void UiParticleRenderer::Draw(UiDrawContext& ctx)
{
    SetVerticesDirty();  // particles move every frame
    MeshGraphic::Draw(ctx);
}

void UiParticleRenderer::OnPopulateMesh(VertexHelper& vh)
{
    ParticleSystem* ps = drawnSystem();
    if (!ps) return;
    Transform* t = transform();
    // Sizes are in world units, so they are divided by the x scale: size 0.5 under scale 0.01
    // gives h = 25. A zero scale falls back to 1 to avoid dividing by it.
    const float scale = t->lossyScale().x != 0 ? t->lossyScale().x : 1.0f;
    for (const Particle& p : ps->particles()) {
        Vector3 c = t->InverseTransformPoint(ps->WorldPosition(p));
        float h = p.startSize * 0.5f / scale;
        // Taken before the corners are added, so each square's triangles index its own four
        // vertices.
        int base = vh.currentVertCount();
        vh.AddVert({c.x - h, c.y - h, 0}, p.startColor, {0, 0});
        vh.AddVert({c.x - h, c.y + h, 0}, p.startColor, {0, 1});
        vh.AddVert({c.x + h, c.y + h, 0}, p.startColor, {1, 1});
        vh.AddVert({c.x + h, c.y - h, 0}, p.startColor, {1, 0});
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

} // namespace engine
