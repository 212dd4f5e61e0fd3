/*
 * Checks meshes from two sources: shapes generated by the Mesh factories and meshes parsed from
 * text. Generated shapes go through one table that compares triangle counts, bounds and the
 * direction of every face. Parsed text is checked once for the layout it produces and then for the
 * message each malformed input yields. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

TEST(MeshTest, ProceduralShapesFaceTheirNormals)
{
    // Front faces wind clockwise seen from the front, so the face normal
    // Cross(b - a, c - a) agrees with the vertex normals; a flipped face would
    // be culled away from every camera that should see it.
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        int triangles;
        Vector3 size;
    };
    // Counts are written as sides plus caps, less the slivers. The sphere has 12 segments by 6
    // rings of two triangles, 144, less 12 at each pole, giving 120. Sizes are full extents, so a
    // radius of 0.5 spans 1.
    const Case cases[] = {
        {"box", Mesh::Box({1, 2, 3}), 12, {1, 2, 3}},
        {"plane", Mesh::Plane(4, 6), 2, {4, 0, 6}},
        {"quad", Mesh::Quad(2, 1), 2, {2, 1, 0}},
        {"cylinder", Mesh::Cylinder(0.5f, 2, 12), 12 * 2 + 12 * 2, {1, 2, 1}},
        // The slivers at a pole or a cone's tip have no area and are left out.
        {"sphere", Mesh::Sphere(0.5f, 12, 6), 12 * 6 * 2 - 2 * 12, {1, 1, 1}},
        {"dome", Mesh::Dome(0.5f, 0.5f, 12, 3), 12 * 3 * 2 - 12 + 12, {1, 0.5f, 1}},
        {"torus", Mesh::Torus(0.4f, 0.1f, 12, 8), 12 * 8 * 2, {1, 0.2f, 1}},
        {"cone", Mesh::Cone(0.5f, 1, 12), 12 + 12, {1, 1, 1}},
        {"cut cone", Mesh::Cone(0.5f, 1, 12, 0.25f), 12 * 2 + 12 + 12, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        EXPECT_EQ(m.triangleCount(), c.triangles) << c.name;
        EXPECT_LT((m.bounds().size() - c.size).magnitude(), 1e-4f) << c.name;
        // Stops the test here on a mismatch, because the loop below indexes normals with vertex
        // indices.
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        for (const auto& sub : m.submeshes)
            for (size_t i = 0; i + 2 < sub.size(); i += 3) {
                Vector3 a = m.vertices[sub[i]], b = m.vertices[sub[i + 1]], d = m.vertices[sub[i + 2]];
                Vector3 n = Vector3::Cross(b - a, d - a);
                Vector3 avg = m.normals[sub[i]] + m.normals[sub[i + 1]] + m.normals[sub[i + 2]];
                // Only the sign matters, so neither vector is normalised. The strict comparison
                // also rejects a triangle without area, whose cross product is zero.
                EXPECT_GT(Vector3::Dot(n, avg), 0) << c.name << " triangle " << i / 3;
            }
    }
    EXPECT_LT((Mesh::Quad()->normals[0] - Vector3::back()).magnitude(), 1e-6f);
    EXPECT_LT((Mesh::Plane()->normals[0] - Vector3::up()).magnitude(), 1e-6f);
}

TEST(MeshTest, TextFormatReadsSlotsCornersAndFans)
{
    // Indices in the text count from 1. The last line ends in a carriage return and newline, so
    // that ending must parse too.
    const char* text =
        "# a crate lid and its label\n"
        "v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\n"
        "uv 0 0\nuv 0 1\nuv 1 1\nuv 1 0\n"
        "n 0 0 -2\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1   # a quad, fanned into two triangles\n"
        "\n"
        "slot 2\n"
        "f 1 3 2\r\n";
    std::string error;
    auto m = Mesh::Parse(text, "lid.mesh", &error);
    ASSERT_TRUE(m) << error;
    // Naming slot 2 right after slot 0 still creates slot 1, which stays empty so that slot
    // numbers match submesh indices.
    ASSERT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(m->submeshes[0].size(), 6u);
    EXPECT_TRUE(m->submeshes[1].empty());
    EXPECT_EQ(m->submeshes[2].size(), 3u);
    EXPECT_EQ(m->vertices.size(), 4u + 3u);  // the slot-2 face has its own flat normal
    EXPECT_LT((m->normals[0] - Vector3(0, 0, -1)).magnitude(), 1e-6f);  // normalised
    EXPECT_EQ(m->uv[2], Vector2(1, 1));
    EXPECT_LT((m->bounds().size() - Vector3(1, 1, 0)).magnitude(), 1e-6f);
    // The slot-2 face, without normals, gets its own face normal.
    const auto& s2 = m->submeshes[2];
    Vector3 fn = m->normals[s2[0]];
    // Corners 1, 3, 2 are (0,0,0), (1,1,0), (0,1,0), and the cross product of (1,1,0) and (0,1,0)
    // is (0,0,1). The quad's normal points the other way, so the two faces can't share vertices.
    EXPECT_LT((fn - Vector3(0, 0, 1)).magnitude(), 1e-6f);
}

TEST(MeshTest, TextFormatErrorsNameTheLine)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each message starts with the source name and a line number counted from 1. A text without
    // faces has no single line to blame and reports 0.
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1\n", "m:3: 'v' needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "m:4: position index out of range"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "m:4: a face needs at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2 3\n", "m:4: uv index out of range"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", "m:4: bad face corner 'x'"},
        {"v 0 0 0\nslot -1\n", "m:2: bad slot index"},
        {"vertex 0 0 0\n", "m:1: unknown statement 'vertex'"},
        {"v 0 0 nan\n", "m:1: 'v' needs three numbers"},
        {"# nothing\n", "m:0: no faces"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Mesh::Parse(c.text, "m", &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}
