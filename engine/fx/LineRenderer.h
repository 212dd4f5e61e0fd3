#pragma once
// A polyline with a width and colour that vary from its start to its end.
// It is drawn by baking it into a flat ribbon in the x-y plane (the UI's
// plane): BakeMesh for a mesh, LineGraphic for a canvas.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/fx/MeshGraphic.h"
#include "engine/render/Mesh.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // else the positions are in this object's space
    bool loop = false;
    float startWidth = 1, endWidth = 1, widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    Vector3 GetPosition(int i) const { return positions.at(static_cast<size_t>(i)); }
    void SetPosition(int i, Vector3 p) { positions.at(static_cast<size_t>(i)) = p; }

    // Two vertices per point (left, right), uv.x the fraction of the length.
    // With useTransform the local positions are taken into the world first.
    void BakeMesh(Mesh& mesh, bool useTransform = false) const;
    // The same ribbon with colours, ready for a mesh graphic.
    void BakeVertices(std::vector<UiVertex>& vertices, std::vector<int>& indices, bool useTransform = false) const;
};

// Draws a line renderer's ribbon on a canvas (in the graphic's local space).
class LineGraphic : public MeshGraphic {
public:
    Ref<LineRenderer> line;  // the one on this object when unset
    void Draw(UiDrawContext& ctx) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace engine
