#pragma once
// Draws a particle system's live particles on a canvas, as squares of their
// size (world units) tinted by their colour and the graphic's colour, with an
// optional picture. The system may simulate in the world or in its local
// space; each particle is placed where it is in the world.

#include "engine/core/Object.h"
#include "engine/fx/MeshGraphic.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

class UiParticleRenderer : public MeshGraphic {
public:
    // The system drawn; the one on this object when unset.
    Ref<ParticleSystem> system;

    ParticleSystem* drawnSystem() const;
    void Draw(UiDrawContext& ctx) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace engine
