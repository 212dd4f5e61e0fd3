#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

struct Target {
    Image color;
    std::vector<float> depth;
    Rasterizer raster;
    Target(int w, int h) : color(w, h, Color32(0, 0, 0, 255)), depth(static_cast<size_t>(w) * h, 1.0f), raster(color, depth.data()) {}
};

// Pixel (px, py) of a w x h target to normalised device coordinates (y up).
ClipVertex At(float px, float py, int w, int h, float z = 0.0f)
{
    ClipVertex v;
    v.position = {px / w * 2 - 1, 1 - py / h * 2, z, 1};
    return v;
}

} // namespace

TEST(RasterizerTest, TrianglesSharingEdgesCoverEveryPixelExactlyOnce)
{
    // A fan of thin, odd-angled triangles around an off-grid centre: with
    // blending, a pixel drawn twice or left out shows up as a wrong value.
    const int W = 64, H = 64;
    Target t(W, H);
    RasterState st;
    st.blend = true;
    st.cullBack = false;
    st.depthWrite = false;
    const float cx = 31.37f, cy = 29.81f;
    const int Spokes = 23;
    std::vector<ClipVertex> rim;
    for (int i = 0; i < Spokes; ++i) {
        float a = static_cast<float>(i) / Spokes * 6.2831853f + 0.1f;
        float r = 26.0f + 3.0f * std::sin(static_cast<float>(i) * 1.7f);
        rim.push_back(At(cx + r * std::cos(a), cy + r * std::sin(a), W, H, 0.5f));
    }
    ClipVertex centre = At(cx, cy, W, H, 0.5f);
    for (auto& v : rim) {
        v.r = 1;
        v.g = 0;
        v.b = 0;
        v.a = 0.5f;
    }
    centre.r = 1;
    centre.g = 0;
    centre.b = 0;
    centre.a = 0.5f;
    for (int i = 0; i < Spokes; ++i) t.raster.DrawTriangle(centre, rim[i], rim[(i + 1) % Spokes], st);
    int once = 0, other = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color32 p = t.color.Get(x, y);
            if (p.r == 128 && p.g == 0) ++once;
            else if (!(p == Color32(0, 0, 0, 255))) ++other;
        }
    EXPECT_GT(once, 1500);
    EXPECT_EQ(other, 0);
}

TEST(RasterizerTest, TopLeftRuleSplitsASquareBetweenItsTwoHalves)
{
    // Two halves of an exactly pixel-aligned square: 8 x 8 pixels, none twice.
    Target t(16, 16);
    RasterState st;
    st.blend = true;
    st.depthWrite = false;
    ClipVertex a = At(4, 4, 16, 16), b = At(12, 4, 16, 16), c = At(12, 12, 16, 16), d = At(4, 12, 16, 16);
    for (ClipVertex* v : {&a, &b, &c, &d}) {
        v->g = 1;
        v->r = v->b = 0;
        v->a = 0.5f;
    }
    // Clockwise on screen (y down in the image): a, b, c and a, c, d.
    t.raster.DrawTriangle(a, b, c, st);
    t.raster.DrawTriangle(a, c, d, st);
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Color32 p = t.color.Get(x, y);
            if (p.g != 0) {
                EXPECT_EQ(p.g, 128) << x << "," << y;
                ++covered;
                EXPECT_TRUE(x >= 4 && x < 12 && y >= 4 && y < 12) << x << "," << y;
            }
        }
    EXPECT_EQ(covered, 64);
}

TEST(RasterizerTest, BackFacesAreCulledUnlessCullingIsOff)
{
    Target t(16, 16);
    ClipVertex a = At(2, 2, 16, 16), b = At(14, 2, 16, 16), c = At(2, 14, 16, 16);
    RasterState st;
    t.raster.DrawTriangle(a, c, b, st);  // anticlockwise on screen
    EXPECT_EQ(t.color.Get(4, 4), Color32(0, 0, 0, 255));
    st.cullBack = false;
    t.raster.DrawTriangle(a, c, b, st);
    EXPECT_EQ(t.color.Get(4, 4), Color32(255, 255, 255, 255));
}

TEST(RasterizerTest, NearPlaneClipsATriangleReachingBehindTheEye)
{
    // A floor strip from in front of the eye to behind it, seen in perspective:
    // the part in front is drawn, nothing wraps around from behind.
    const int W = 40, H = 40;
    Target t(W, H);
    Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 0.5f, 100);
    auto P = [&](Vector3 p) {
        ClipVertex v;
        v.position = proj * Vector4(p, 1);
        return v;
    };
    RasterState st;
    st.cullBack = false;
    t.raster.DrawTriangle(P({-4, -1, -5}), P({4, -1, -5}), P({0, -1, 20}), st);
    int lower = 0, upper = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (t.color.Get(x, y).r == 255) (y >= H / 2 ? lower : upper)++;
    EXPECT_GT(lower, 100);
    EXPECT_EQ(upper, 0);  // a floor below the eye never reaches above the horizon
    for (float d : t.depth) EXPECT_GE(d, 0.0f);
}

TEST(RasterizerTest, TextureCoordinatesArePerspectiveCorrect)
{
    // A floor receding from z 1 to z 9 with a texture whose near half is white
    // and far half black: the change sits where world z 5 projects, well
    // below the screen-space midpoint of the floor.
    const int W = 64, H = 64;
    Target t(W, H);
    Image tex(1, 2);
    tex.Set(0, 0, Color32(0, 0, 0, 255));        // top row: v 0.5..1 (far)
    tex.Set(0, 1, Color32(255, 255, 255, 255));  // bottom row: v 0..0.5 (near)
    Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 0.5f, 100);
    auto P = [&](Vector3 p, float u, float v) {
        ClipVertex c;
        c.position = proj * Vector4(p, 1);
        c.u = u;
        c.v = v;
        return c;
    };
    ClipVertex n0 = P({-1, -1, 1}, 0, 0), n1 = P({1, -1, 1}, 1, 0), f1 = P({1, -1, 9}, 1, 1), f0 = P({-1, -1, 9}, 0, 1);
    RasterState st;
    st.cullBack = false;
    st.texture = &tex;
    t.raster.DrawTriangle(n0, f0, f1, st);
    t.raster.DrawTriangle(n0, f1, n1, st);
    // Screen row (from the top) of world z: y_ndc = -1/z.
    auto row = [&](float z) { return (0.5f + 0.5f / z) * H; };
    int x = W / 2;
    int expected = static_cast<int>(row(5));
    EXPECT_EQ(t.color.Get(x, expected + 1).r, 255);
    EXPECT_EQ(t.color.Get(x, expected - 1).r, 0);
    int affineMid = static_cast<int>((row(1) + row(9)) / 2);
    EXPECT_GT(affineMid, expected + 3);  // the test tells perspective from affine
}

TEST(RasterizerTest, DepthTestKeepsTheNearestWhateverTheOrder)
{
    Image results[2];
    for (int order = 0; order < 2; ++order) {
        Target t(32, 32);
        ClipVertex a[3] = {At(2, 2, 32, 32, 0.2f), At(30, 4, 32, 32, 0.8f), At(6, 30, 32, 32, 0.2f)};
        ClipVertex b[3] = {At(28, 2, 32, 32, 0.5f), At(26, 30, 32, 32, 0.5f), At(1, 16, 32, 32, 0.5f)};
        for (auto& v : a) v.g = v.b = 0;
        for (auto& v : b) v.r = v.g = 0;
        RasterState st;
        st.cullBack = false;
        if (order == 0) {
            t.raster.DrawTriangle(a[0], a[1], a[2], st);
            t.raster.DrawTriangle(b[0], b[1], b[2], st);
        } else {
            t.raster.DrawTriangle(b[0], b[1], b[2], st);
            t.raster.DrawTriangle(a[0], a[1], a[2], st);
        }
        results[order] = t.color;
    }
    EXPECT_EQ(CountDifferentPixels(results[0], results[1]), 0);
}

TEST(RasterizerTest, SmoothColoursMatchTheScalarFormulaAtEveryWidth)
{
    // Spans of every length exercise the four-pixel loop and its tail alike:
    // a one-row triangle strip must give the same colours whatever its width.
    for (int w = 1; w <= 13; ++w) {
        Target t(16, 4);
        ClipVertex a = At(0, 0, 16, 4), b = At(static_cast<float>(w), 0, 16, 4), c = At(0, 4, 16, 4), d = At(static_cast<float>(w), 4, 16, 4);
        a.r = c.r = 0.0f;
        b.r = d.r = 1.0f;
        a.g = b.g = c.g = d.g = 0.25f;
        a.b = b.b = c.b = d.b = 0.0f;
        RasterState st;
        st.cullBack = false;
        t.raster.DrawTriangle(a, b, d, st);
        t.raster.DrawTriangle(a, d, c, st);
        for (int x = 0; x < w; ++x) {
            Color32 p = t.color.Get(x, 1);
            int expected = static_cast<int>((x + 0.5f) / w * 255.0f + 0.5f);
            EXPECT_NEAR(p.r, expected, 1) << "width " << w << " x " << x;
            EXPECT_EQ(p.g, 64);
            EXPECT_EQ(p.a, 255);
        }
        EXPECT_EQ(t.color.Get(w, 1), Color32(0, 0, 0, 255));
    }
}

namespace {

// A fixed pseudo-random sequence, the same on every platform.
struct Lcg {
    uint32_t s;
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

uint64_t Fnv(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull)
{
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Small triangles over textures of any size, or triangles of one colour many times the
// size of their (small) texture.
struct TexturedScene {
    int width = 61, height = 47;
    bool bigTriangles = false;
};

// Random textured triangles (perspective, shared and own colours, wrapped
// and far-out coordinates, lit floor on and off) over one target.
uint64_t RenderTexturedScene(uint32_t seed, TexturedScene scene = {})
{
    Lcg rng{seed};
    const int sizes[][2] = {{1, 1}, {3, 5}, {16, 16}, {64, 32}, {7, 128}};
    const int smallSizes[][2] = {{1, 1}, {3, 5}, {16, 16}, {8, 4}, {2, 64}};
    const uint32_t pick = rng.Next() % 5;
    const int* size = scene.bigTriangles ? smallSizes[pick] : sizes[pick];
    Image texture(size[0], size[1]);
    for (int y = 0; y < size[1]; ++y)
        for (int x = 0; x < size[0]; ++x) {
            uint32_t c = rng.Next();
            // Some black channels, so the lit floor has something to lift.
            auto ch = [&](int k) { return static_cast<uint8_t>((c >> (8 * k)) % 5 == 0 ? 0 : (c >> (8 * k))); };
            texture.Set(x, y, Color32(ch(0), ch(1), ch(2), ch(3)));
        }
    Target t(scene.width, scene.height);
    for (int tri = 0; tri < 24; ++tri) {
        RasterState st;
        st.cullBack = false;
        st.texture = &texture;
        st.litFloor = (rng.Next() & 1) != 0;
        st.textureScale = {rng.Range(-3, 3), rng.Range(-3, 3)};
        st.textureOffset = {rng.Range(-2, 2), rng.Range(-2, 2)};
        const bool shared = (rng.Next() & 1) != 0 || scene.bigTriangles;
        const float uvRange = (rng.Next() % 4 == 0) ? 3.0e6f : 6.0f;
        ClipVertex v[3];
        for (ClipVertex& p : v) {
            float w = rng.Range(0.5f, 4.0f);
            p.position = {rng.Range(-1.3f, 1.3f) * w, rng.Range(-1.3f, 1.3f) * w, rng.Range(-0.9f, 0.9f) * w, w};
            p.r = rng.Range(0, 1.2f);
            p.g = rng.Range(0, 1);
            p.b = rng.Range(-0.1f, 1);
            p.a = rng.Range(0, 1);
            p.u = rng.Range(-uvRange, uvRange);
            p.v = rng.Range(-uvRange, uvRange);
        }
        if (shared)
            for (ClipVertex& p : v) {
                p.r = v[0].r;
                p.g = v[0].g;
                p.b = v[0].b;
                p.a = v[0].a;
            }
        t.raster.DrawTriangle(v[0], v[1], v[2], st);
    }
    uint64_t h = Fnv(t.color.data(), static_cast<size_t>(t.color.width()) * t.color.height() * 4);
    return Fnv(reinterpret_cast<const uint8_t*>(t.depth.data()), t.depth.size() * sizeof(float), h);
}

} // namespace

TEST(RasterizerTest, TexturedSpansKeepTheirPixelsBitForBit)
{
    // Fingerprints of scenes drawn by the one-pixel-at-a-time textured span;
    // any faster span must give the same bytes.
    const uint64_t expected[] = {11714099927885295324ull,
                                 16871466768852620024ull,
                                 2981746957394080185ull,
                                 10922844387975905878ull,
                                 16430527927160556941ull,
                                 15559883043770249438ull,
                                 8695282952757603164ull,
                                 5963653323177839377ull,
                                 8103957623489360863ull,
                                 1915509452317886018ull,
                                 16955549441688669391ull,
                                 9505325998772653138ull};
    for (uint32_t seed = 0; seed < std::size(expected); ++seed)
        EXPECT_EQ(RenderTexturedScene(seed + 1), expected[seed]) << "seed " << seed + 1;
}

TEST(RasterizerTest, BigTrianglesOfOneColourKeepTheirPixelsBitForBit)
{
    // The same, as the one-pixel span draws them, for triangles so much bigger than their texture
    // that the texture is shaded once per triangle.
    const uint64_t expected[] = {2601776978968333589ull,
                                 6129638367468792869ull,
                                 520682308260823337ull,
                                 6138573790441897041ull,
                                 18334958057427974258ull,
                                 15735134820463751165ull,
                                 2780000364658310927ull,
                                 12348473156744541544ull,
                                 16392054437476322146ull,
                                 2824038131552371041ull,
                                 13905886048369341536ull,
                                 18367200451213695817ull};
    for (uint32_t seed = 0; seed < std::size(expected); ++seed)
        EXPECT_EQ(RenderTexturedScene(seed + 1, {203, 151, true}), expected[seed]) << "seed " << seed + 1;
}

namespace {

// Whether the centre of pixel (x, y) lies inside the triangle whose corners
// are snapped to 1/256 pixel, clockwise on screen, with the top-left rule.
bool CoversCentre(const int64_t X[3], const int64_t Y[3], int x, int y)
{
    const int64_t px = int64_t{x} * 256 + 128, py = int64_t{y} * 256 + 128;
    for (int k = 0; k < 3; ++k) {
        const int64_t dx = X[(k + 1) % 3] - X[k], dy = Y[(k + 1) % 3] - Y[k];
        const int64_t e = dx * (py - Y[k]) - dy * (px - X[k]);
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        if (topLeft ? e < 0 : e <= 0) return false;
    }
    return true;
}

} // namespace

TEST(RasterizerTest, IndexedTrianglesCoverExactlyThePixelCentresInsideThem)
{
    // Slivers, specks between pixel centres, and boxes either side of the
    // width where spans stop being walked and start being divided out.
    const int W = 96, H = 64;
    struct Case {
        const char* name;
        float minSize, maxSize;
    };
    const Case cases[] = {{"specks", 0.05f, 1.2f}, {"small", 1.0f, 6.0f}, {"around the walk width", 20.0f, 28.0f},
                          {"wide", 30.0f, 90.0f}};
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < 60; ++n) {
            Target t(W, H);
            RasterState st;
            st.cullBack = false;
            const float cx = next() * W, cy = next() * H;
            std::vector<ClipVertex> v;
            for (int k = 0; k < 3; ++k) {
                const float size = c.minSize + (c.maxSize - c.minSize) * next();
                const float angle = next() * 6.2831853f;
                v.push_back(At(cx + size * std::cos(angle), cy + size * std::sin(angle), W, H, 0.5f));
            }
            const uint32_t indices[3] = {0, 1, 2};
            t.raster.DrawIndexed(v.data(), v.size(), indices, 3, st);
            // The corners as the rasteriser places them, turned clockwise.
            int64_t X[3], Y[3];
            for (int k = 0; k < 3; ++k) {
                const Vector4& p = v[k].position;
                X[k] = static_cast<int64_t>(std::floor((p.x * 0.5f + 0.5f) * static_cast<float>(W) * 256.0f + 0.5f));
                Y[k] = static_cast<int64_t>(std::floor((0.5f - p.y * 0.5f) * static_cast<float>(H) * 256.0f + 0.5f));
            }
            if ((X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]) < 0) {
                std::swap(X[1], X[2]);
                std::swap(Y[1], Y[2]);
            }
            int wrong = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    wrong += CoversCentre(X, Y, x, y) != (t.color.Get(x, y) == Color32(255, 255, 255, 255));
            ASSERT_EQ(wrong, 0) << "triangle " << n;
        }
    }
}

TEST(RasterizerTest, IndexedMeshesDrawTheSamePixelsAsTheirTrianglesOneByOne)
{
    // A crumpled grid of smooth-coloured triangles at varied depths, partly
    // behind the eye and partly far outside the image, drawn both ways.
    const int W = 80, H = 60, N = 14;
    std::vector<ClipVertex> v;
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i) {
            const float fi = static_cast<float>(i), fj = static_cast<float>(j);
            ClipVertex p;
            const float w = 0.4f + 0.08f * fj + 0.05f * std::sin(fi * 1.3f);
            p.position = {(fi / N * 24.0f - 12.0f + 0.3f * std::sin(fj)) * w, (fj / N * 2.6f - 1.3f) * w,
                          (0.9f - 0.15f * fj + 0.1f * std::cos(fi)) * w, w};
            p.r = fi / N;
            p.g = fj / N;
            p.b = 0.5f + 0.5f * std::sin(fi + fj);
            v.push_back(p);
        }
    std::vector<uint32_t> indices;
    for (uint32_t j = 0; j < N; ++j)
        for (uint32_t i = 0; i < N; ++i) {
            const uint32_t a = j * (N + 1) + i, b = a + 1, c = a + N + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    for (bool cullBack : {true, false}) {
        SCOPED_TRACE(cullBack ? "back faces culled" : "both faces");
        RasterState st;
        st.cullBack = cullBack;
        Target indexed(W, H), single(W, H);
        indexed.raster.DrawIndexed(v.data(), v.size(), indices.data(), indices.size(), st);
        for (size_t k = 0; k + 2 < indices.size(); k += 3)
            single.raster.DrawTriangle(v[indices[k]], v[indices[k + 1]], v[indices[k + 2]], st);
        int drawn = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) drawn += !(indexed.color.Get(x, y) == Color32(0, 0, 0, 255));
        EXPECT_GT(drawn, W * H / 8);
        EXPECT_TRUE(std::equal(indexed.color.data(), indexed.color.data() + W * H * 4, single.color.data()));
        EXPECT_EQ(indexed.depth, single.depth);
    }
}
