#include "engine/ui/Rasterizer2D.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline void Blend(Color32& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    if (a == 0) return;
    if (a >= 255) {
        d = Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
        return;
    }
    const uint32_t inv = 255 - a;
    d.r = static_cast<uint8_t>(Div255(r * a + d.r * inv));
    d.g = static_cast<uint8_t>(Div255(g * a + d.g * inv));
    d.b = static_cast<uint8_t>(Div255(b * a + d.b * inv));
    d.a = static_cast<uint8_t>(a + Div255(d.a * inv));
}

// A pixel's four channels in 16-bit lanes of one word, and back: the blend of a
// run then works on all four at once, with the same rounding as Div255.
inline uint64_t SpreadLanes(Color32 c)
{
    const uint32_t v = std::bit_cast<uint32_t>(c);
    uint64_t x = (v | (static_cast<uint64_t>(v) << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}

inline void StoreLanes(Color32* d, uint64_t x)
{
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    *d = std::bit_cast<Color32>(static_cast<uint32_t>(x | (x >> 16)));
}

// One colour over a run of pixels: the source's share is worked out once. The
// alpha lane takes 255 * a as its share, which rounds to a plus the rest's share.
void BlendRun(Color32* d, size_t n, Color32 color)
{
    const uint32_t a = color.a, inv = 255 - a;
    if (a == 0) return;
    if (a >= 255) {
        FillPixels(d, n, Color32(color.r, color.g, color.b, 255));
        return;
    }
    constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
    const uint64_t source = SpreadLanes(Color32(color.r, color.g, color.b, 255)) * a + 0x0080008000800080ull;
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels a step in 16-bit lanes: the same sums, none of which passes 65535.
    const __m128i zero = _mm_setzero_si128(), share = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i add = _mm_set1_epi64x(static_cast<long long>(source));
    for (; i + 4 <= n; i += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), share), add);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), share), add);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint64_t t = SpreadLanes(d[i]) * inv + source;  // every lane stays below 65536
        StoreLanes(d + i, ((t + ((t >> 8) & kLow)) >> 8) & kLow);
    }
}

struct Tint {
    uint32_t r, g, b, a;
    explicit Tint(Color c)
    {
        Color32 q = Color32::From(c);
        r = q.r;
        g = q.g;
        b = q.b;
        a = q.a;
    }
    bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Bilinear sample with 8-bit weights. Where alphas differ the colours are
// weighted by alpha, so transparent texels do not darken the edges.
inline Color32 Bilinear(const Color32* r0, const Color32* r1, int x0, int x1, uint32_t wx, uint32_t wy)
{
    const Color32 a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
    // Four equal texels (inside a flat area, or all clear) blend to themselves: the weights sum to 65536.
    const uint32_t ab = std::bit_cast<uint32_t>(a);
    if (ab == std::bit_cast<uint32_t>(b) && ab == std::bit_cast<uint32_t>(c) && ab == std::bit_cast<uint32_t>(d)) return a;
    const uint32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    if (a.a == b.a && a.a == c.a && a.a == d.a) {
        return Color32(static_cast<uint8_t>((a.r * w00 + b.r * w10 + c.r * w01 + d.r * w11) >> 16),
                       static_cast<uint8_t>((a.g * w00 + b.g * w10 + c.g * w01 + d.g * w11) >> 16),
                       static_cast<uint8_t>((a.b * w00 + b.b * w10 + c.b * w01 + d.b * w11) >> 16), a.a);
    }
    const uint64_t pa = static_cast<uint64_t>(a.a) * w00, pb = static_cast<uint64_t>(b.a) * w10,
                   pc = static_cast<uint64_t>(c.a) * w01, pd = static_cast<uint64_t>(d.a) * w11;
    const uint64_t asum = pa + pb + pc + pd;
    if (asum == 0) return Color32(0, 0, 0, 0);
    auto ch = [&](uint8_t ca, uint8_t cb, uint8_t cc, uint8_t cd) {
        return static_cast<uint8_t>((ca * pa + cb * pb + cc * pc + cd * pd + asum / 2) / asum);
    };
    return Color32(ch(a.r, b.r, c.r, d.r), ch(a.g, b.g, c.g, d.g), ch(a.b, b.b, c.b, d.b),
                   static_cast<uint8_t>(asum >> 16));
}

inline void BlendTinted(Color32& dst, Color32 s, const Tint& t)
{
    if (t.white()) {
        Blend(dst, s.r, s.g, s.b, s.a);
        return;
    }
    Blend(dst, Div255(s.r * t.r), Div255(s.g * t.g), Div255(s.b * t.b), Div255(s.a * t.a));
}

// Sampling position along one axis: texel indices and the weight of the second.
struct Tap {
    int i0, i1;
    uint32_t w;
};

inline Tap MakeTap(float t, int lo, int hi)
{
    // t is in texels; texel centres sit at +0.5.
    float c = t - 0.5f;
    if (c <= static_cast<float>(lo)) return {lo, lo, 0};
    if (c >= static_cast<float>(hi)) return {hi, hi, 0};
    // c > lo >= 0 here, so truncation is the floor, and the rounding below is lround's
    // (both differences are exact): no library calls per texel.
    const int i = static_cast<int>(c);
    const float f = (c - static_cast<float>(i)) * 256.0f;
    uint32_t w = static_cast<uint32_t>(f);
    if (f - static_cast<float>(w) >= 0.5f) ++w;
    if (w >= 256) return {i + 1, std::min(i + 2, hi), 0};
    return {i, std::min(i + 1, hi), w};
}

// The texels of [x0, x1] x [y0, y1] (inclusive) that are not wholly transparent, as a
// half-open rectangle; empty when there are none.
PixelRect SeenTexels(const Image& tex, int x0, int y0, int x1, int y1)
{
    PixelRect seen{x1 + 1, y1 + 1, x0, y0};
    for (int y = y0; y <= y1; ++y) {
        const Color32* row = tex.Row(y);
        uint32_t any = 0;
        for (int x = x0; x <= x1; ++x) any |= std::bit_cast<uint32_t>(row[x]);
        if ((std::bit_cast<uint32_t>(Color32(0, 0, 0, 255)) & any) == 0) continue;
        int a = x0, b = x1;
        while (row[a].a == 0) ++a;
        while (row[b].a == 0) --b;
        seen = {std::min(seen.x0, a), std::min(seen.y0, y), std::max(seen.x1, b + 1), y + 1};
    }
    return seen;
}

// Whether a tap weighs any texel of [lo, hi).
inline bool TapMeets(const Tap& t, int lo, int hi)
{
    return (t.i0 >= lo && t.i0 < hi) || (t.w > 0 && t.i1 >= lo && t.i1 < hi);
}

// A rounded box as centre, half sizes and radius, with its signed distance
// (negative inside) and, per row, how far from the centre the distance stays
// below a threshold.
struct BoxShape {
    float cx, cy, hx, hy, r;
    explicit BoxShape(const RoundedBox& b)
    {
        cx = (b.x0 + b.x1) * 0.5f;
        cy = (b.y0 + b.y1) * 0.5f;
        hx = std::max(0.0f, (b.x1 - b.x0) * 0.5f);
        hy = std::max(0.0f, (b.y1 - b.y0) * 0.5f);
        r = std::clamp(b.radius, 0.0f, std::min(hx, hy));
    }
    float Distance(float px, float py) const
    {
        const float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    // The largest |x - cx| on row py whose distance is at most t; negative when none.
    float HalfWidth(float py, float t) const
    {
        const float qy = std::fabs(py - cy) - (hy - r);
        if (qy > 0) {
            const float reach = r + t;
            if (qy >= reach) return -1;
            return hx - r + std::sqrt(reach * reach - qy * qy);
        }
        if (qy - r > t) return -1;
        return hx + t;
    }
};

// Share of a pixel inside an edge at distance d, spread over feather pixels;
// soft edges (shadows) ease in and out.
inline float EdgeCoverage(float d, float feather)
{
    const float c = std::clamp((feather * 0.5f - d) / feather, 0.0f, 1.0f);
    return feather > 1.5f ? c * c * (3 - 2 * c) : c;
}

// Coverage of the pixels [x0, x1) on the row through py by the box minus the hole
// (when given). Each pixel is worked out on its own, so the loop runs them side by side.
void RowCoverage(const BoxShape& box, const BoxShape* hole, float feather, float py, int x0, int x1, float* out)
{
    if (hole) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float cov = EdgeCoverage(box.Distance(px, py), feather);
            const float open = 1 - EdgeCoverage(hole->Distance(px, py), feather);
            out[x - x0] = cov > 0 ? cov * open : cov;
        }
        return;
    }
    for (int x = x0; x < x1; ++x) out[x - x0] = EdgeCoverage(box.Distance(static_cast<float>(x) + 0.5f, py), feather);
}

inline uint8_t Mix(uint8_t a, uint8_t b, uint32_t w)  // w of 256 towards b
{
    return static_cast<uint8_t>((a * (256 - w) + b * w) >> 8);
}

inline Color32 MixColour(Color32 a, Color32 b, uint32_t w)
{
    return Color32(Mix(a.r, b.r, w), Mix(a.g, b.g, w), Mix(a.b, b.b, w), Mix(a.a, b.a, w));
}

inline uint32_t Weight(float t) { return static_cast<uint32_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * 256.0f)); }

// Leftmost pixel whose centre lies at or right of x, and the pixel after the last one at or left of it.
inline int FirstCentreFrom(float x) { return static_cast<int>(std::ceil(x - 0.5f)); }
inline int EndCentreTo(float x) { return static_cast<int>(std::floor(x - 0.5f)) + 1; }

} // namespace

bool ScreenQuad::ToUv(Vector2 p, Vector2* uv) const
{
    float det = axisU.x * axisV.y - axisU.y * axisV.x;
    if (std::fabs(det) < 1e-12f) return false;
    Vector2 d = p - origin;
    uv->x = (d.x * axisV.y - d.y * axisV.x) / det;
    uv->y = (axisU.x * d.y - axisU.y * d.x) / det;
    return true;
}

bool RadialFill::Accepts(float u, float v) const
{
    if (amount >= 1.0f) return true;
    if (amount <= 0.0f) return false;
    float x = u - 0.5f, y = 0.5f - v;
    if (x == 0 && y == 0) return true;
    float theta = std::atan2(y, x) * Mathf::Rad2Deg;
    static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[origin & 3];
    float a = clockwise ? start - theta : theta - start;
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a < amount * 360.0f;
}

Rasterizer2D::Rasterizer2D(Image& target) : target_(&target), clip_{0, 0, target.width(), target.height()} {}

void Rasterizer2D::SetClip(const PixelRect& clip) { clip_ = clip.Intersect(bounds()); }

template <typename Shade>
void Rasterizer2D::Scan(const ScreenQuad& q, const RadialFill* radial, Shade&& shade)
{
    const float det = q.axisU.x * q.axisV.y - q.axisU.y * q.axisV.x;
    if (std::fabs(det) < 1e-6f || clip_.empty()) return;
    const Vector2 c[4] = {q.origin, q.origin + q.axisU, q.origin + q.axisV, q.origin + q.axisU + q.axisV};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    PixelRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                  static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1};
    box = box.Intersect(clip_);
    if (box.empty()) return;
    const float inv = 1.0f / det;
    const float dudx = q.axisV.y * inv, dudy = -q.axisV.x * inv;
    const float dvdx = -q.axisU.y * inv, dvdy = q.axisU.x * inv;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - q.origin.y;
        const float px = static_cast<float>(box.x0) + 0.5f - q.origin.x;
        const float u0 = px * dudx + py * dudy, v0 = px * dvdx + py * dvdy;
        // The span where both coordinates are in [0, 1), widened by a pixel and
        // then tested exactly per pixel.
        float kLo = 0, kHi = static_cast<float>(box.x1 - box.x0);
        auto limit = [&](float a0, float d) {
            if (std::fabs(d) < 1e-12f) {
                if (a0 < 0 || a0 >= 1) kHi = -1;
                return;
            }
            float ka = -a0 / d, kb = (1 - a0) / d;
            if (ka > kb) std::swap(ka, kb);
            kLo = std::max(kLo, std::floor(ka) - 1);
            kHi = std::min(kHi, std::ceil(kb) + 1);
        };
        limit(u0, dudx);
        limit(v0, dvdx);
        if (kHi <= kLo) continue;
        Color32* row = target_->Row(y);
        const int xs = box.x0 + static_cast<int>(kLo), xe = box.x0 + static_cast<int>(kHi);
        for (int x = xs; x < xe; ++x) {
            const float k = static_cast<float>(x - box.x0);
            const float u = u0 + k * dudx, v = v0 + k * dvdx;
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            if (radial && !radial->Accepts(u, v)) continue;
            shade(row[x], u, v);
        }
    }
}

void Rasterizer2D::FillRect(float x0, float y0, float x1, float y1, Color32 color)
{
    if (color.a == 0) return;
    PixelRect r{static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
                static_cast<int>(std::ceil(x1 - 0.5f)), static_cast<int>(std::ceil(y1 - 0.5f))};
    r = r.Intersect(clip_);
    if (r.empty()) return;
    if (color.a == 255) {
        for (int y = r.y0; y < r.y1; ++y) FillPixels(target_->Row(y) + r.x0, static_cast<size_t>(r.x1 - r.x0), color);
        return;
    }
    for (int y = r.y0; y < r.y1; ++y) BlendRun(target_->Row(y) + r.x0, static_cast<size_t>(r.x1 - r.x0), color);
}

namespace {

// What a rounded box covers, worked out once for its place, size, radius, hole, feather
// and clip: per row, runs of pixels wholly covered, runs of one share, and pixels of their
// own shares. Boxes that stay put (nearly every panel, button and shadow) are then only blended.
struct CoverageRun {
    static constexpr float Full = 2.0f, PerPixel = -1.0f;
    int y, x0, x1;
    float share;  // Full, a share of the whole run, or PerPixel (values from `at` on)
    uint32_t at;
};

struct BoxCoverage {
    std::vector<CoverageRun> runs;
    std::vector<float> values;
};

struct CoverageKey {
    std::array<float, 11> shape;  // box, hole (or zeros), feather
    PixelRect clip;
    bool ring;
    bool operator==(const CoverageKey& o) const
    {
        return std::memcmp(shape.data(), o.shape.data(), sizeof shape) == 0 && clip.x0 == o.clip.x0 &&
               clip.y0 == o.clip.y0 && clip.x1 == o.clip.x1 && clip.y1 == o.clip.y1 && ring == o.ring;
    }
};

struct CoverageKeyHash {
    size_t operator()(const CoverageKey& k) const
    {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
        for (float f : k.shape) mix(std::bit_cast<uint32_t>(f));
        for (int v : {k.clip.x0, k.clip.y0, k.clip.x1, k.clip.y1, static_cast<int>(k.ring)}) mix(static_cast<uint32_t>(v));
        return static_cast<size_t>(h);
    }
};

// The coverages kept, dropped all at once past a budget (a screen's boxes fit many times over).
class CoverageCache {
public:
    static constexpr size_t Budget = 24u << 20;  // bytes

    const BoxCoverage* Find(const CoverageKey& key) const
    {
        const auto it = kept_.find(key);
        return it == kept_.end() ? nullptr : &it->second;
    }
    const BoxCoverage& Keep(const CoverageKey& key, BoxCoverage coverage)
    {
        const size_t bytes = coverage.runs.size() * sizeof(CoverageRun) + coverage.values.size() * sizeof(float) + 64;
        if (bytes_ + bytes > Budget) {
            kept_.clear();
            bytes_ = 0;
        }
        bytes_ += bytes;
        return kept_.insert_or_assign(key, std::move(coverage)).first->second;
    }

private:
    std::unordered_map<CoverageKey, BoxCoverage, CoverageKeyHash> kept_;
    size_t bytes_ = 0;
};

BoxCoverage MeasureRounded(const RoundedBox& box, const RoundedBox* hole, bool ring, float feather, const PixelRect& clip)
{
    BoxCoverage out;
    const BoxShape outer(box);
    const BoxShape inner(ring ? *hole : box);
    const float f = std::max(feather, 1.0f), half = f * 0.5f;
    const int yStart = std::max(clip.y0, FirstCentreFrom(box.y0 - half));
    const int yEnd = std::min(clip.y1, EndCentreTo(box.y1 + half));
    // A box wholly beside the clip (a page of the map scrolled away) touches no row.
    const int xFirst = std::max(clip.x0, FirstCentreFrom(box.x0 - half - 1));
    if (yStart >= yEnd || xFirst >= std::min(clip.x1, EndCentreTo(box.x1 + half + 1))) return out;
    std::vector<float> straightCoverage(static_cast<size_t>(clip.x1 - clip.x0), -1.0f);

    for (int y = yStart; y < yEnd; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float reach = outer.HalfWidth(py, half);
        if (reach < 0) continue;
        // Between the corners the edges are straight: a pixel's coverage depends on its
        // column only, so it is worked out on the first such row and reused.
        const bool straight = std::fabs(py - outer.cy) <= outer.hy - outer.r - half &&
                              (!ring || std::fabs(py - inner.cy) <= inner.hy - inner.r - half);
        const BoxShape* cut = ring ? &inner : nullptr;
        auto coverage = [&](int x) {
            float cov;
            RowCoverage(outer, cut, f, py, x, x + 1, &cov);
            return cov;
        };
        auto run = [&](int a, int b, float share) {
            if (a < b) out.runs.push_back({y, a, b, share, static_cast<uint32_t>(out.values.size())});
        };
        // The pixels [a, b) one by one.
        auto shadeRun = [&](int a, int b) {
            if (a >= b) return;
            run(a, b, CoverageRun::PerPixel);
            const size_t at = out.values.size();
            out.values.resize(at + static_cast<size_t>(b - a));
            float* cov = out.values.data() + at;
            if (straight) {
                for (int x = a; x < b; ++x) {
                    float& slot = straightCoverage[static_cast<size_t>(x - clip.x0)];
                    if (slot < 0) slot = coverage(x);
                    cov[x - a] = slot;
                }
            } else {
                RowCoverage(outer, cut, f, py, a, b, cov);
            }
        };
        // Likewise, along the top and bottom edges the coverage is the same for every
        // column between the corners.
        float flatHalf = outer.hx - outer.r - half;
        if (ring) flatHalf = std::min(flatHalf, inner.hx - inner.r - half);
        const int flat0 = FirstCentreFrom(outer.cx - flatHalf), flat1 = EndCentreTo(outer.cx + flatHalf);
        float flatCoverage = -1;
        auto perPixel = [&](int a, int b) {
            if (flat0 < flat1 && a < flat1 && b > flat0) {
                const int m0 = std::max(a, flat0), m1 = std::min(b, flat1);
                if (flatCoverage < 0) flatCoverage = coverage(m0);
                if (flatCoverage > 0) run(m0, m1, flatCoverage);
                shadeRun(a, m0);
                shadeRun(m1, b);
                return;
            }
            shadeRun(a, b);
        };
        auto solid = [&](int a, int b) { run(a, b, CoverageRun::Full); };
        const int xStart = std::max(clip.x0, FirstCentreFrom(outer.cx - reach));
        const int xEnd = std::min(clip.x1, EndCentreTo(outer.cx + reach));
        if (xStart >= xEnd) continue;
        // Columns of a shape's row within halfWidth of its centre, kept inside [lo, hi].
        auto span = [](const BoxShape& shape, float halfWidth, int lo, int hi) {
            if (halfWidth < 0) return std::pair<int, int>{hi, hi};
            const int s0 = std::clamp(FirstCentreFrom(shape.cx - halfWidth), lo, hi);
            return std::pair<int, int>{s0, std::clamp(EndCentreTo(shape.cx + halfWidth), s0, hi)};
        };
        const auto [a, b] = span(outer, outer.HalfWidth(py, -half), xStart, xEnd);
        perPixel(xStart, a);
        perPixel(b, xEnd);
        const float holeReach = ring ? inner.HalfWidth(py, half) : -1;
        if (holeReach < 0) {
            solid(a, b);
            continue;
        }
        // Inside the full run: the hole's soft edge is shaded pixel by pixel, its inside skipped.
        const auto [h0, h1] = span(inner, holeReach, a, b);
        solid(a, h0);
        solid(h1, b);
        const float holeCore = inner.HalfWidth(py, -half);
        if (holeCore < 0) {
            perPixel(h0, h1);
            continue;
        }
        const auto [k0, k1] = span(inner, holeCore, h0, h1);
        perPixel(h0, k0);
        perPixel(k1, h1);
    }
    return out;
}

} // namespace

void Rasterizer2D::ScanRounded(const RoundedBox& box, const RoundedBox* hole, float feather, const BoxPaint& paint)
{
    if (clip_.empty() || box.x1 <= box.x0 || box.y1 <= box.y0) return;
    if (paint.from.a == 0 && paint.to.a == 0) return;
    const bool ring = hole && hole->x1 > hole->x0 && hole->y1 > hole->y0;
    const RoundedBox none{};
    const RoundedBox& cut = ring ? *hole : none;
    const CoverageKey key{{box.x0, box.y0, box.x1, box.y1, box.radius, cut.x0, cut.y0, cut.x1, cut.y1, cut.radius, feather},
                          clip_,
                          ring};
    thread_local CoverageCache cache;
    const BoxCoverage* coverage = cache.Find(key);
    if (!coverage) coverage = &cache.Keep(key, MeasureRounded(box, hole, ring, feather, clip_));

    const bool horizontal = paint.direction == BoxPaint::Direction::Horizontal;
    const bool vertical = paint.direction == BoxPaint::Direction::Vertical;
    const float width = box.x1 - box.x0, height = box.y1 - box.y0;
    auto scaled = [](Color32 c, float share) {
        return static_cast<uint32_t>(static_cast<float>(c.a) * share + 0.5f);
    };
    int lastY = std::numeric_limits<int>::min();
    Color32 rowColour = paint.from;
    Color32* row = nullptr;
    for (const CoverageRun& run : coverage->runs) {
        if (run.y != lastY) {
            lastY = run.y;
            const float py = static_cast<float>(run.y) + 0.5f;
            rowColour = vertical ? MixColour(paint.from, paint.to, Weight((py - box.y0) / height)) : paint.from;
            row = target_->Row(run.y);
        }
        auto colourAt = [&](int x) {
            if (!horizontal) return rowColour;
            return MixColour(paint.from, paint.to, Weight((static_cast<float>(x) + 0.5f - box.x0) / width));
        };
        if (run.share == CoverageRun::Full) {
            if (!horizontal) {
                BlendRun(row + run.x0, static_cast<size_t>(run.x1 - run.x0), rowColour);
                continue;
            }
            for (int x = run.x0; x < run.x1; ++x) {
                const Color32 c = colourAt(x);
                Blend(row[x], c.r, c.g, c.b, c.a);
            }
        } else if (run.share > 0) {
            if (!horizontal) {
                Color32 c = rowColour;
                c.a = static_cast<uint8_t>(scaled(c, run.share));
                BlendRun(row + run.x0, static_cast<size_t>(run.x1 - run.x0), c);
                continue;
            }
            for (int x = run.x0; x < run.x1; ++x) {
                const Color32 c = colourAt(x);
                Blend(row[x], c.r, c.g, c.b, scaled(c, run.share));
            }
        } else {
            const float* cov = coverage->values.data() + run.at;
            for (int x = run.x0; x < run.x1; ++x) {
                if (cov[x - run.x0] <= 0) continue;
                const Color32 c = colourAt(x);
                Blend(row[x], c.r, c.g, c.b, scaled(c, cov[x - run.x0]));
            }
        }
    }
}

void Rasterizer2D::FillRoundedRect(const RoundedBox& box, const BoxPaint& paint) { ScanRounded(box, nullptr, 1, paint); }

void Rasterizer2D::StrokeRoundedRect(const RoundedBox& box, float width, Color32 color)
{
    if (width <= 0) return;
    RoundedBox hole{box.x0 + width, box.y0 + width, box.x1 - width, box.y1 - width, std::max(0.0f, box.radius - width)};
    ScanRounded(box, &hole, 1, BoxPaint::Solid(color));
}

void Rasterizer2D::FillShadow(const RoundedBox& box, float blur, Color32 color, const RoundedBox* covered)
{
    ScanRounded(box, covered, blur, BoxPaint::Solid(color));
}

void Rasterizer2D::FillQuad(const ScreenQuad& q, Color32 color, const RadialFill* radial)
{
    if (color.a == 0) return;
    if (!radial && q.axisU.y == 0 && q.axisV.x == 0) {
        float xa = q.origin.x, xb = q.origin.x + q.axisU.x, ya = q.origin.y, yb = q.origin.y + q.axisV.y;
        FillRect(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb), color);
        return;
    }
    Scan(q, radial, [&](Color32& d, float, float) { Blend(d, color.r, color.g, color.b, color.a); });
}

void Rasterizer2D::DrawTexture(const ScreenQuad& q, const Image& tex, Rect texRect, Color tint,
                               const RadialFill* radial)
{
    if (tex.empty() || texRect.width <= 0 || texRect.height <= 0 || clip_.empty()) return;
    const Tint t(tint);
    if (t.a == 0) return;
    const int loX = std::clamp(static_cast<int>(std::floor(texRect.x)), 0, tex.width() - 1);
    const int loY = std::clamp(static_cast<int>(std::floor(texRect.y)), 0, tex.height() - 1);
    const int hiX = std::clamp(static_cast<int>(std::ceil(texRect.xMax())) - 1, loX, tex.width() - 1);
    const int hiY = std::clamp(static_cast<int>(std::ceil(texRect.yMax())) - 1, loY, tex.height() - 1);

    if (!radial && q.axisU.y == 0 && q.axisV.x == 0 && q.axisU.x > 0 && q.axisV.y > 0) {
        // Axis-aligned: the sampling taps of every column and row are computed once.
        PixelRect r{static_cast<int>(std::ceil(q.origin.x - 0.5f)), static_cast<int>(std::ceil(q.origin.y - 0.5f)),
                    static_cast<int>(std::ceil(q.origin.x + q.axisU.x - 0.5f)),
                    static_cast<int>(std::ceil(q.origin.y + q.axisV.y - 0.5f))};
        r = r.Intersect(clip_);
        if (r.empty()) return;
        // A picture stretched over more pixels than it has texels (an overlay mostly clear)
        // is first looked over: a pixel whose taps weigh only clear texels draws nothing.
        const int64_t texels = static_cast<int64_t>(hiX - loX + 1) * (hiY - loY + 1);
        const PixelRect seen = texels <= static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0)
                                   ? SeenTexels(tex, loX, loY, hiX, hiY)
                                   : PixelRect{loX, loY, hiX + 1, hiY + 1};
        if (seen.empty()) return;
        thread_local std::vector<Tap> cols;
        cols.resize(static_cast<size_t>(r.x1 - r.x0));
        const float sx = texRect.width / q.axisU.x, sy = texRect.height / q.axisV.y;
        int first = r.x1, end = r.x0;
        for (int x = r.x0; x < r.x1; ++x) {
            const Tap tx = MakeTap(texRect.x + (static_cast<float>(x) + 0.5f - q.origin.x) * sx, loX, hiX);
            cols[x - r.x0] = tx;
            if (TapMeets(tx, seen.x0, seen.x1)) {
                first = std::min(first, x);
                end = x + 1;
            }
        }
        auto rows = [&](auto blend) {
            for (int y = r.y0; y < r.y1; ++y) {
                const Tap ty = MakeTap(texRect.y + (static_cast<float>(y) + 0.5f - q.origin.y) * sy, loY, hiY);
                if (!TapMeets(ty, seen.y0, seen.y1)) continue;
                const Color32* r0 = tex.Row(ty.i0);
                const Color32* r1 = tex.Row(ty.i1);
                Color32* row = target_->Row(y);
                if (ty.w == 0) {
                    for (int x = first; x < end; ++x) {
                        const Tap& tx = cols[x - r.x0];
                        blend(row[x], tx.w == 0 ? r0[tx.i0] : Bilinear(r0, r1, tx.i0, tx.i1, tx.w, 0));
                    }
                    continue;
                }
                for (int x = first; x < end; ++x) {
                    const Tap& tx = cols[x - r.x0];
                    blend(row[x], Bilinear(r0, r1, tx.i0, tx.i1, tx.w, ty.w));
                }
            }
        };
        if (t.white())
            rows([](Color32& d, Color32 s) {
                if (s.a == 255)
                    d = s;
                else
                    Blend(d, s.r, s.g, s.b, s.a);
            });
        else
            rows([&t](Color32& d, Color32 s) { BlendTinted(d, s, t); });
        return;
    }
    auto sample = [&](float u, float v) {
        const Tap tx = MakeTap(texRect.x + u * texRect.width, loX, hiX);
        const Tap ty = MakeTap(texRect.y + v * texRect.height, loY, hiY);
        return Bilinear(tex.Row(ty.i0), tex.Row(ty.i1), tx.i0, tx.i1, tx.w, ty.w);
    };
    if (t.white()) {
        Scan(q, radial, [&](Color32& d, float u, float v) {
            const Color32 s = sample(u, v);
            Blend(d, s.r, s.g, s.b, s.a);
        });
        return;
    }
    Scan(q, radial, [&](Color32& d, float u, float v) { BlendTinted(d, sample(u, v), t); });
}

void Rasterizer2D::BlitCoverage(const uint8_t* coverage, int width, int height, int x, int y, Color32 color)
{
    if (color.a == 0) return;
    PixelRect r = PixelRect{x, y, x + width, y + height}.Intersect(clip_);
    for (int py = r.y0; py < r.y1; ++py) {
        const uint8_t* src = coverage + static_cast<ptrdiff_t>(py - y) * width - x;
        Color32* row = target_->Row(py);
        for (int px = r.x0; px < r.x1; ++px) {
            const uint32_t cov = src[px];
            if (cov == 0) continue;
            Blend(row[px], color.r, color.g, color.b, color.a == 255 ? cov : Div255(cov * color.a));
        }
    }
}

} // namespace engine
