#pragma once
// Triangle meshes: positions, normals and texture coordinates shared by one or
// more sub-meshes (index lists), one per material slot of the renderer.
// Front faces wind clockwise seen from the front (left-handed), so the face
// normal is Cross(b - a, c - a).
//
// Item models in data/ use our own text format, one statement a line:
//   # comment                 '#' starts a comment anywhere; blank lines are skipped
//   v  X Y Z                  a position
//   uv U V                    a texture coordinate (V up)
//   n  X Y Z                  a normal (normalised on load)
//   slot K                    the following faces belong to material slot K (0 until set)
//   f  A B C [D ...]          a face; each corner is P, P/T, P/T/N or P//N with 1-based
//                             indices into the v, uv and n lists. Faces of more than three
//                             corners are fanned from the first; corners without a normal
//                             take the face's own normal.
// An error names the source and the line; nothing is loaded then.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex
    std::vector<Vector2> uv;       // one per vertex (may be empty)
    // Triangle index lists; sub-mesh i is drawn with material slot i.
    std::vector<std::vector<uint32_t>> submeshes;

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    int triangleCount() const;
    // The box around the vertices in the mesh's own space.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the average of its faces' normals.
    void RecalculateNormals();
    // Bumped whenever the geometry is recalculated (renderers cache by it).
    uint64_t version() const { return version_; }

    // A coarser cut of the same shape, drawn instead by a camera that allows
    // it (Camera::coarseMeshes) while the shape spans fewer than coarseBelow
    // pixels: a small round thing costs a fraction of its triangles there.
    // The cut may have a coarser cut of its own, for a smaller span.
    std::shared_ptr<const Mesh> coarse;
    float coarseBelow = 0;
    void SetCoarse(std::shared_ptr<const Mesh> cut, float belowPixels);
    // The most pixels a round shape cut into `steps` around a whole circle
    // can span while its outline stays within half a pixel of the true one.
    static float HalfPixelSpan(int steps);

    // Procedural shapes, centred on the origin.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    // Lies in the x-z plane facing up (+y).
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f);
    // Lies in the x-y plane facing a viewer on the -z side.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // Upright along y, smooth sides, flat caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
    // Smooth all round.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    // The upper half of a sphere stretched to height, on a flat base; centred like the others.
    static std::shared_ptr<Mesh> Dome(float radius = 0.5f, float height = 0.5f, int segments = 16, int rings = 6);
    // A ring lying in the x-z plane: radius to the tube's centre line, tube its thickness's half.
    static std::shared_ptr<Mesh> Torus(float radius = 0.4f, float tube = 0.1f, int segments = 24, int sides = 8);
    // Upright along y, tapering from its base's radius to topRadius (0: a point), flat at both ends.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16, float topRadius = 0.0f);

    // The text format above. Null with *error set on a malformed input.
    static std::shared_ptr<Mesh> Parse(const std::string& text, const std::string& sourceName, std::string* error);
    // Reads and parses a file; errors are logged.
    static std::shared_ptr<Mesh> Load(const std::string& path);

private:
    Bounds bounds_;
    uint64_t version_ = 0;
};

} // namespace engine
