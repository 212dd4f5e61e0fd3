/*
 * Builds triangle meshes, either procedurally or from a line-based text format, and derives their
 * bounds and normals. Each builder fills parallel vertex, normal and uv arrays, so one index
 * addresses all three, then appends index triples to a sub-mesh and finishes with
 * RecalculateBounds. The procedural shapes share helpers that compare a triangle's cross product
 * with the wanted normal and flip the winding if they disagree, so vertices and normals must be in
 * place before indices are made. Load hands a file's text to Parse, and both give null on failure.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Appends a quad a-b-c-d (in order around its edge) wound so that it faces n.
void AddQuad(Mesh& m, std::vector<uint32_t>& tris, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n)
{
    // Swapping b and d reverses the winding but keeps a as the start. Box relies on this: for its
    // +x face the cross product points to -x, so the corners are swapped, while the -x face passes
    // unchanged. The uvs are dealt out after the swap, so a flipped quad has its u and v
    // directions exchanged.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0) std::swap(b, d);
    // Taken before the pushes, so indices stay right when the mesh already holds vertices: the
    // third face of a box gets base 8 and triangles 8-9-10 and 8-10-11.
    auto base = static_cast<uint32_t>(m.vertices.size());
    const Vector3 ps[4] = {a, b, c, d};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Each quad gets four vertices of its own, never shared with a neighbour, so edges between
    // quads stay hard; a box therefore has 24 vertices, not 8.
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(ps[i]);
        m.normals.push_back(n);
        m.uv.push_back(uvs[i]);
    }
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// True only for exactly count finite numbers and nothing after them: with count 3, both "1 2" and
// "1 2 3 4" fail. On failure out may be partly written.
bool ParseFloats(std::istringstream& in, float* out, int count)
{
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    // Reading one more token skips trailing blanks, so only real leftover text is refused.
    std::string rest;
    return !(in >> rest);
}

// The whole string must be one integer of at least 1. "7" passes; "7a" stops early, "0" is too
// small, "+7" is not accepted by from_chars, and a number too big for an int sets r.ec.
bool ParseIndex(const std::string& s, int* out)
{
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && *out >= 1;
}

} // namespace

int Mesh::triangleCount() const
{
    size_t n = 0;
    // Integer division ignores an incomplete last triple: 7 indices count as 2 triangles.
    for (const auto& s : submeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

// Must be called after vertices are edited directly, since bounds() returns the stored box. The
// version goes up even for an empty mesh.
void Mesh::RecalculateBounds()
{
    ++version_;
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const auto& v : vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

// Replaces all normals and leaves the bounds alone. Smoothing goes by index, not position, so
// vertices duplicated along a seam or hard edge keep separate normals. Every index must be below
// vertices.size(), as none is checked here.
void Mesh::RecalculateNormals()
{
    ++version_;
    normals.assign(vertices.size(), Vector3::zero());
    for (const auto& s : submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            Vector3 a = vertices[s[i]], b = vertices[s[i + 1]], c = vertices[s[i + 2]];
            // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
            // larger faces weigh more. Perpendicular edges of 3 and 4 contribute a vector of
            // length 12.
            Vector3 n = Vector3::Cross(b - a, c - a);
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    for (auto& n : normals) n = n.normalized();
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size)
{
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    m->submeshes.resize(1);
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (int sign = -1; sign <= 1; sign += 2) {
            Vector3 n = axes[a] * static_cast<float>(sign);
            // The other two axes follow cyclically: for the y axis, u is z and v is x. With size
            // (2, 4, 6) the +y face is centred at (0, 2, 0) and reaches 3 along z and 1 along x.
            Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            Vector3 c = Vector3::Scale(n, h);
            Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
            AddQuad(*m, m->submeshes[0], c - hu - hv, c - hu + hv, c + hu + hv, c + hu - hv, n);
        }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth)
{
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    m->submeshes.resize(1);
    float hw = width * 0.5f, hd = depth * 0.5f;
    // These corners already wind towards +y, so AddQuad does not swap them and u grows with x, v
    // with z.
    AddQuad(*m, m->submeshes[0], {-hw, 0, -hd}, {-hw, 0, hd}, {hw, 0, hd}, {hw, 0, -hd}, Vector3::up());
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height)
{
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    m->submeshes.resize(1);
    float hw = width * 0.5f, hh = height * 0.5f;
    // Already wound towards -z, so no swap happens and u grows with x, v with y.
    AddQuad(*m, m->submeshes[0], {-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, Vector3::back());
    m->RecalculateBounds();
    return m;
}

namespace {

// A surface of (rows + 1) x (cols + 1) vertices given row by row, closed or
// not, turned into triangles that face the way the vertex normals point.
void AddGrid(Mesh& m, std::vector<uint32_t>& tris, uint32_t first, int rows, int cols)
{
    // A row holds cols + 1 vertices, so that is the stride: with first 0 and cols 4, row 1 column
    // 2 is index 7.
    const auto at = [&](int r, int c) { return first + static_cast<uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint32_t q[4] = {at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1)};
            for (const auto& t : {std::array<uint32_t, 3>{q[0], q[1], q[2]}, std::array<uint32_t, 3>{q[0], q[2], q[3]}}) {
                const Vector3 a = m.vertices[t[0]], b = m.vertices[t[1]], d = m.vertices[t[2]];
                const Vector3 n = Vector3::Cross(b - a, d - a);
                // Where a whole row shares one point, one triangle of each quad has no area and no
                // usable direction. The limit is absolute: a cross product shorter than 1e-6, an
                // area under 5e-7, is dropped at any scale.
                if (n.sqrMagnitude() < 1e-12f) continue;  // a pole's sliver
                // Only the sign of the dot product matters, so the sum needs no normalising.
                const Vector3 want = m.normals[t[0]] + m.normals[t[1]] + m.normals[t[2]];
                if (Vector3::Dot(n, want) >= 0)
                    tris.insert(tris.end(), {t[0], t[1], t[2]});
                else
                    tris.insert(tris.end(), {t[0], t[2], t[1]});
            }
        }
}

// The rings of a sphere from latitude lat0 to lat1 (radians, 0 the equator),
// its height axis stretched to height and shifted by y.
void AddSphereBand(Mesh& m, float radius, float height, float y, float lat0, float lat1, int rings, int segments)
{
    // Rows are appended after whatever the mesh holds, and AddGrid needs to know where they start.
    // The caller must have created submeshes[0] and pass at least one ring and one segment, since
    // both are divisors.
    const auto first = static_cast<uint32_t>(m.vertices.size());
    const float squash = radius / std::max(height, 1e-6f);  // the stretch's inverse transpose on normals
    for (int r = 0; r <= rings; ++r) {
        const float lat = lat0 + (lat1 - lat0) * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's position with u = 1 instead of 0; sharing the
        // vertex would run the whole texture backwards across the final segment.
        for (int c = 0; c <= segments; ++c) {
            const float lon = 2.0f * Mathf::PI * static_cast<float>(c) / static_cast<float>(segments);
            const Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            m.vertices.push_back({n.x * radius, n.y * height + y, n.z * radius});
            // With radius 0.5 and height 0.25, squash is 2: at 45 degrees the direction (0.71,
            // 0.71) becomes (0.45, 0.89), leaning upwards as a flattened surface does.
            m.normals.push_back(Vector3(n.x, n.y * squash, n.z).normalized());
            m.uv.push_back({static_cast<float>(c) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    AddGrid(m, m.submeshes[0], first, rings, segments);
}

// A flat disc at height y facing n: a fan around its centre.
void AddDisc(Mesh& m, std::vector<uint32_t>& tris, float y, float radius, int segments, Vector3 n)
{
    // The disc never reuses the side's rim vertices, because its normals differ and the edge must
    // stay sharp.
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uv.push_back({0.5f, 0.5f});
    // No repeated seam vertex is needed here: the uvs are a flat picture of the disc, so they meet
    // where the circle closes.
    for (int i = 0; i < segments; ++i) {
        const float ang = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        m.vertices.push_back({std::cos(ang) * radius, y, std::sin(ang) * radius});
        m.normals.push_back(n);
        m.uv.push_back({0.5f + std::cos(ang) * 0.5f, 0.5f + std::sin(ang) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t p = centre + 1 + static_cast<uint32_t>(i);
        // The modulo closes the fan: with 8 segments the last triangle joins rim vertex 7 back to
        // rim vertex 0.
        const uint32_t q = centre + 1 + static_cast<uint32_t>((i + 1) % segments);
        const Vector3 a = m.vertices[centre], b = m.vertices[p], c = m.vertices[q];
        // The rim runs from +x towards +z, so centre-p-q faces down; a disc facing up takes the
        // other branch.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) >= 0)
            tris.insert(tris.end(), {centre, p, q});
        else
            tris.insert(tris.end(), {centre, q, p});
    }
}

} // namespace

void Mesh::SetCoarse(std::shared_ptr<const Mesh> cut, float belowPixels)
{
    coarse = std::move(cut);
    // Tests the member, because cut has been moved from by now. A null cut also resets the
    // threshold to 0.
    coarseBelow = coarse ? belowPixels : 0.0f;
}

float Mesh::HalfPixelSpan(int steps)
{
    // A chord of a circle d across strays d/2 * (1 - cos(pi / steps)) from it.
    if (steps < 3) return 0.0f;
    // Setting that distance to half a pixel and solving for d gives this: 8 steps allow about 13
    // pixels, 16 steps about 52. More steps allow a larger span.
    return 1.0f / (1.0f - std::cos(Mathf::PI / static_cast<float>(steps)));
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings)
{
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    m->submeshes.resize(1);
    // Two rings are the least that enclose a volume, as one would join pole to pole with no
    // equator between. Note the order: rings come before segments here.
    AddSphereBand(*m, radius, radius, 0.0f, -0.5f * Mathf::PI, 0.5f * Mathf::PI, std::max(2, rings), std::max(3, segments));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Dome(float radius, float height, int segments, int rings)
{
    // Clamped once up front so that the band and the base disc are cut into the same number of
    // segments and their rims coincide.
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>();
    m->name = "Dome";
    m->submeshes.resize(1);
    const float hh = height * 0.5f;
    // Latitude 0 lands at y = -hh and the pole at -hh + height = hh, which centres the dome on the
    // origin. One ring suffices, since it already spans equator to pole.
    AddSphereBand(*m, radius, height, -hh, 0.0f, 0.5f * Mathf::PI, std::max(1, rings), segments);
    AddDisc(*m, m->submeshes[0], -hh, radius, segments, Vector3::down());
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides)
{
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    auto m = std::make_shared<Mesh>();
    m->name = "Torus";
    m->submeshes.resize(1);
    for (int r = 0; r <= segments; ++r) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(r) / static_cast<float>(segments);
        const Vector3 out(std::cos(a), 0, std::sin(a));
        for (int c = 0; c <= sides; ++c) {
            const float b = 2.0f * Mathf::PI * static_cast<float>(c) / static_cast<float>(sides);
            // A circle in the plane of out and up, so n is both the tube's normal and the offset
            // from its centre line. With radius 0.4 and tube 0.1 the ring reaches from 0.3 to 0.5.
            // Both directions repeat their first vertices for the uv seam.
            const Vector3 n = out * std::cos(b) + Vector3::up() * std::sin(b);
            m->vertices.push_back(out * radius + n * tube);
            m->normals.push_back(n);
            m->uv.push_back({static_cast<float>(r) / static_cast<float>(segments), static_cast<float>(c) / static_cast<float>(sides)});
        }
    }
    AddGrid(*m, m->submeshes[0], 0, segments, sides);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments, float topRadius)
{
    // The top is never wider than the base. std::clamp needs its bounds in order, so radius must
    // not be negative.
    topRadius = std::clamp(topRadius, 0.0f, radius);
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>();
    m->name = "Cone";
    m->submeshes.resize(1);
    const float hh = height * 0.5f;
    // How far the normal tilts up per unit outwards: radius 0.5, height 1 and a pointed top give
    // 0.5, so the normal is about (0.89, 0.45). The floor on height avoids dividing by zero.
    const float slope = (radius - topRadius) / std::max(height, 1e-6f);
    // The side: a ring at the base and one at the top (a point for a whole cone), normals leaning as the side does.
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= segments; ++c) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(c) / static_cast<float>(segments);
            const Vector3 out(std::cos(a), 0, std::sin(a));
            // For a pointed cone the top ring is still segments + 1 vertices, all at the apex but
            // each with its own column's normal; AddGrid then keeps one triangle per segment.
            const float ring = r == 0 ? radius : topRadius;
            m->vertices.push_back({out.x * ring, r == 0 ? -hh : hh, out.z * ring});
            m->normals.push_back((out + Vector3::up() * slope).normalized());
            m->uv.push_back({static_cast<float>(c) / static_cast<float>(segments), static_cast<float>(r)});
        }
    AddGrid(*m, m->submeshes[0], 0, 1, segments);
    AddDisc(*m, m->submeshes[0], -hh, radius, segments, Vector3::down());
    if (topRadius > 0) AddDisc(*m, m->submeshes[0], hh, topRadius, segments, Vector3::up());
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments)
{
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    m->submeshes.resize(1);
    auto& tris = m->submeshes[0];
    float hh = height * 0.5f;
    // Sides: a seam column is repeated so the texture wraps once around.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float ang = t * 2.0f * Mathf::PI;
        Vector3 n(std::cos(ang), 0, std::sin(ang));
        m->vertices.push_back({n.x * radius, -hh, n.z * radius});
        m->vertices.push_back({n.x * radius, hh, n.z * radius});
        m->normals.push_back(n);
        m->normals.push_back(n);
        m->uv.push_back({t, 0});
        m->uv.push_back({t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Each column pushed a bottom and a top vertex, so column i owns indices 2i and 2i + 1:
        // for i = 3 the quad is 6, 7, 8, 9.
        auto b0 = static_cast<uint32_t>(i * 2), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        // Outward facing: the angle grows anticlockwise seen from above.
        Vector3 a = m->vertices[b0], b = m->vertices[t0], c = m->vertices[t1];
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), m->normals[b0] + m->normals[b1]) >= 0)
            tris.insert(tris.end(), {b0, t0, t1, b0, t1, b1});
        else
            tris.insert(tris.end(), {b0, t1, t0, b0, b1, t1});
    }
    // Caps: a fan around each centre.
    AddDisc(*m, tris, -hh, radius, segments, Vector3::down());
    AddDisc(*m, tris, hh, radius, segments, Vector3::up());
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Parse(const std::string& text, const std::string& sourceName, std::string* error)
{
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = sourceName;
    // Not cleared between slots, so sub-meshes share a vertex when all three parts of the key
    // match.
    std::map<std::tuple<int, int, int>, uint32_t> corners;  // (p, t, n) -> vertex
    int slot = 0;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call. A null error pointer just drops the message.
    auto fail = [&](const std::string& what) {
        if (error) *error = Log::Str(sourceName, ":", lineNo, ": ", what);
        return nullptr;
    };

    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t hash = line.find('#');
        // Cut before the line is split into tokens, so a comment may directly follow a value.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string kw;
        if (!(in >> kw)) continue;
        if (kw == "v" || kw == "n") {
            float f[3];
            if (!ParseFloats(in, f, 3)) return fail("'" + kw + "' needs three numbers");
            (kw == "v" ? positions : normals).push_back({f[0], f[1], f[2]});
            if (kw == "n") normals.back() = normals.back().normalized();
        } else if (kw == "uv") {
            float f[2];
            if (!ParseFloats(in, f, 2)) return fail("'uv' needs two numbers");
            uvs.push_back({f[0], f[1]});
        } else if (kw == "slot") {
            std::string s, rest;
            int k = 0;
            if (!(in >> s) || (in >> rest)) return fail("'slot' needs one index");
            auto r = std::from_chars(s.data(), s.data() + s.size(), k);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size() || k < 0 || k > 255)
                return fail("bad slot index '" + s + "'");
            // Only remembers the slot; the sub-mesh itself is created when a face uses it.
            slot = k;
        } else if (kw == "f") {
            struct Corner { int p, t, n; };
            std::vector<Corner> face;
            std::string tok;
            while (in >> tok) {
                // Zero marks an absent part, which is unambiguous because ParseIndex accepts only
                // 1 and up.
                Corner c{0, 0, 0};
                size_t s1 = tok.find('/');
                size_t s2 = s1 == std::string::npos ? std::string::npos : tok.find('/', s1 + 1);
                std::string ps = tok.substr(0, s1);
                std::string ts = s1 == std::string::npos ? "" : tok.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
                std::string ns = s2 == std::string::npos ? "" : tok.substr(s2 + 1);
                // "5/2/7" has all three parts and "5//7" skips the uv. An empty uv is allowed, so
                // "5/" means just position 5, but a second slash demands a normal, so "5/2/" is
                // refused.
                if (!ParseIndex(ps, &c.p) || (!ts.empty() && !ParseIndex(ts, &c.t)) ||
                    (s2 != std::string::npos && !ParseIndex(ns, &c.n)))
                    return fail("bad face corner '" + tok + "'");
                // Compared with the lists as read so far, so a face may refer only to statements
                // above it.
                if (c.p > static_cast<int>(positions.size())) return fail("position index out of range in '" + tok + "'");
                if (c.t > static_cast<int>(uvs.size())) return fail("uv index out of range in '" + tok + "'");
                if (c.n > static_cast<int>(normals.size())) return fail("normal index out of range in '" + tok + "'");
                face.push_back(c);
            }
            if (face.size() < 3) return fail("a face needs at least three corners");
            Vector3 a = positions[face[0].p - 1], b = positions[face[1].p - 1], c = positions[face[2].p - 1];
            Vector3 faceNormal = Vector3::Cross(b - a, c - a).normalized();
            // Grows up to the slot in use: a first face in slot 2 leaves sub-meshes 0 and 1 empty,
            // keeping list positions equal to slot numbers.
            if (static_cast<int>(mesh->submeshes.size()) <= slot) mesh->submeshes.resize(slot + 1);
            std::vector<uint32_t> ids;
            for (const auto& fc : face) {
                // Corners without their own normal are keyed by the face so flat faces stay flat.
                int nKey = fc.n > 0 ? fc.n : -static_cast<int>(lineNo);
                auto key = std::make_tuple(fc.p, fc.t, nKey);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    auto id = static_cast<uint32_t>(mesh->vertices.size());
                    mesh->vertices.push_back(positions[fc.p - 1]);
                    mesh->normals.push_back(fc.n > 0 ? normals[fc.n - 1] : faceNormal);
                    // A missing uv still pushes an entry, or the arrays would fall out of step.
                    mesh->uv.push_back(fc.t > 0 ? uvs[fc.t - 1] : Vector2{});
                    it = corners.emplace(key, id).first;
                }
                ids.push_back(it->second);
            }
            // Five corners give 0-1-2, 0-2-3 and 0-3-4, in the winding the text used.
            for (size_t i = 1; i + 1 < ids.size(); ++i)
                mesh->submeshes[slot].insert(mesh->submeshes[slot].end(), {ids[0], ids[i], ids[i + 1]});
        } else {
            return fail("unknown statement '" + kw + "'");
        }
    }
    if (mesh->vertices.empty()) {
        lineNo = 0;
        return fail("no faces");
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Load(const std::string& path)
{
    // Binary mode leaves line endings as they are; Parse strips the carriage returns. An empty
    // file yields an empty string and fails there with "no faces".
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Log::Error("Mesh: cannot read " + path);
        return nullptr;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string error;
    auto m = Parse(ss.str(), path, &error);
    if (!m) Log::Error("Mesh: " + error);
    return m;
}

} // namespace engine
