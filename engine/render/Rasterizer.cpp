#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace engine {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are packed as little-endian RGBA");

namespace {

// A packed RGBA8 pixel; may alias the image's bytes.
typedef uint32_t __attribute__((may_alias)) Pixel;

// Far enough outside the image that clipping against it is rare, near enough
// that snapped coordinates keep the edge functions inside 64 bits.
constexpr float GuardBand = 8.0f;
constexpr int PlaneCount = 6;
// Boxes narrower than this many pixels walk their rows instead of dividing.
constexpr int NarrowSpan = 24;

inline int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

inline int Quantize(float c)
{
    c = c * 255.0f + 0.5f;
    return c <= 0.0f ? 0 : (c >= 255.0f ? 255 : static_cast<int>(c));
}
inline uint32_t Pack(int r, int g, int b, int a)
{
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}
// round(v / 255) for 0 <= v <= 65535.
inline uint32_t Div255(uint32_t v)
{
    v += 128;
    return (v + (v >> 8)) >> 8;
}
inline uint32_t BlendOver(uint32_t dst, int r, int g, int b, int a)
{
    uint32_t ia = 255u - static_cast<uint32_t>(a);
    uint32_t dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff, da = dst >> 24;
    uint32_t ua = static_cast<uint32_t>(a);
    return Div255(static_cast<uint32_t>(r) * ua + dr * ia) | Div255(static_cast<uint32_t>(g) * ua + dg * ia) << 8 |
           Div255(static_cast<uint32_t>(b) * ua + db * ia) << 16 | (ua + Div255(da * ia)) << 24;
}

int Outcode(const Vector4& p)
{
    int c = 0;
    if (p.z < -p.w) c |= 1;
    if (p.z > p.w) c |= 2;
    if (p.x < -GuardBand * p.w) c |= 4;
    if (p.x > GuardBand * p.w) c |= 8;
    if (p.y < -GuardBand * p.w) c |= 16;
    if (p.y > GuardBand * p.w) c |= 32;
    return c;
}

float PlaneDistance(const Vector4& p, int plane)
{
    switch (plane) {
    case 0: return p.z + p.w;
    case 1: return p.w - p.z;
    case 2: return p.x + GuardBand * p.w;
    case 3: return GuardBand * p.w - p.x;
    case 4: return p.y + GuardBand * p.w;
    default: return GuardBand * p.w - p.y;
    }
}

bool Before(const ClipVertex& a, const ClipVertex& b)
{
    const Vector4 &p = a.position, &q = b.position;
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    if (p.z != q.z) return p.z < q.z;
    return p.w < q.w;
}

// The point where edge a-b crosses a plane; computed from the same end
// whichever way round the edge is walked, so neighbours agree exactly.
ClipVertex Intersect(const ClipVertex& a0, const ClipVertex& b0, int plane)
{
    const ClipVertex& a = Before(a0, b0) ? a0 : b0;
    const ClipVertex& b = Before(a0, b0) ? b0 : a0;
    float da = PlaneDistance(a.position, plane), db = PlaneDistance(b.position, plane);
    float t = da / (da - db);
    auto L = [t](float x, float y) { return x + (y - x) * t; };
    ClipVertex r;
    r.position = {L(a.position.x, b.position.x), L(a.position.y, b.position.y), L(a.position.z, b.position.z),
                  L(a.position.w, b.position.w)};
    r.r = L(a.r, b.r);
    r.g = L(a.g, b.g);
    r.b = L(a.b, b.b);
    r.a = L(a.a, b.a);
    r.u = L(a.u, b.u);
    r.v = L(a.v, b.v);
    return r;
}

struct Edge {
    int64_t A;      // step per pixel in x
    int64_t B;      // step per row
    int64_t K;      // value at row 0, pixel 0, less the fill-rule bias
};

Edge MakeEdge(int64_t xa, int64_t ya, int64_t xb, int64_t yb)
{
    int64_t dx = xb - xa, dy = yb - ya;
    bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    return {-dy * 256, dx * 256, dx * (128 - ya) - dy * (128 - xa) - (topLeft ? 0 : 1)};
}

struct Gradient {
    float at0, dx, dy;  // value at vertex 0, change per pixel in x and y
};

struct Setup {
    float fx0, fy0, ex1, ey1, ex2, ey2, invArea;
    Gradient Make(float a0, float a1, float a2) const
    {
        float d1 = a1 - a0, d2 = a2 - a0;
        return {a0, (d1 * ey2 - d2 * ey1) * invArea, (d2 * ex1 - d1 * ex2) * invArea};
    }
};

// The value of a gradient at the centre of pixel (x, y).
inline float At(const Gradient& g, const Setup& s, int x, int y)
{
    return g.at0 + g.dx * (static_cast<float>(x) + 0.5f - s.fx0) + g.dy * (static_cast<float>(y) + 0.5f - s.fy0);
}

// The fractional part, kept in [0, 1); far-out values are pulled in first so
// the integer conversion cannot overflow.
inline float Wrap(float x)
{
    x = x < -1048576.0f ? -1048576.0f : (x > 1048576.0f ? 1048576.0f : x);
    int i = static_cast<int>(x);
    i -= (x < static_cast<float>(i));
    return x - static_cast<float>(i);
}

struct Texture {
    const Color32* pixels;
    int width, height;
    float su, sv, ou, ov;
    // The texels already times the triangle's one colour, opaque (see Rasterizer::Shade); or none.
    const Pixel* shaded = nullptr;
    Color32 Sample(float u, float v) const
    {
        u = Wrap(u * su + ou);
        v = Wrap(v * sv + ov);
        int tx = std::min(width - 1, std::max(0, static_cast<int>(u * static_cast<float>(width))));
        int ty = std::min(height - 1, std::max(0, static_cast<int>(v * static_cast<float>(height))));
        return pixels[static_cast<size_t>(height - 1 - ty) * width + tx];
    }
};

// Opaque constant colour: the fill-rate path. The vector loop computes exactly
// what the scalar one does (same operations, no fused multiply-add).
void SpanFlatOpaque(Pixel* cp, float* dz, int n, float z0, float dzdx, uint32_t c)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 z0v = _mm_set1_ps(z0), dzv = _mm_set1_ps(dzdx), lane = _mm_set_ps(3, 2, 1, 0);
    const __m128i cv = _mm_set1_epi32(static_cast<int>(c));
    for (; i + 4 <= n; i += 4) {
        __m128 iv = _mm_add_ps(lane, _mm_set1_ps(static_cast<float>(i)));
        __m128 z = _mm_add_ps(z0v, _mm_mul_ps(dzv, iv));
        __m128 d = _mm_loadu_ps(dz + i);
        __m128 pass = _mm_cmplt_ps(z, d);
        _mm_storeu_ps(dz + i, _mm_or_ps(_mm_and_ps(pass, z), _mm_andnot_ps(pass, d)));
        __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cp + i));
        __m128i m = _mm_castps_si128(pass);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cp + i), _mm_or_si128(_mm_and_si128(m, cv), _mm_andnot_si128(m, old)));
    }
#endif
    for (; i < n; ++i) {
        float z = z0 + dzdx * static_cast<float>(i);
        if (z < dz[i]) {
            dz[i] = z;
            cp[i] = c;
        }
    }
}

// Opaque interpolated colour without texture (smooth lit surfaces).
void SpanSmoothOpaque(Pixel* cp, float* dz, int n, float z0, float dzdx, const float at[4], const float step[4])
{
    // at/step: 1/w, r/w, g/w, b/w at the first pixel and per pixel.
    int i = 0;
#if defined(__SSE2__)
    const __m128 lane = _mm_set_ps(3, 2, 1, 0), zero = _mm_setzero_ps(), full = _mm_set1_ps(255.0f),
                 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        __m128 iv = _mm_add_ps(lane, _mm_set1_ps(static_cast<float>(i)));
        __m128 z = _mm_add_ps(_mm_set1_ps(z0), _mm_mul_ps(_mm_set1_ps(dzdx), iv));
        __m128 d = _mm_loadu_ps(dz + i);
        __m128 pass = _mm_cmplt_ps(z, d);
        if (_mm_movemask_ps(pass) == 0) continue;
        __m128 w = _mm_div_ps(one, _mm_add_ps(_mm_set1_ps(at[0]), _mm_mul_ps(_mm_set1_ps(step[0]), iv)));
        __m128i ch[3];
        for (int k = 0; k < 3; ++k) {
            __m128 v = _mm_mul_ps(_mm_add_ps(_mm_set1_ps(at[k + 1]), _mm_mul_ps(_mm_set1_ps(step[k + 1]), iv)), w);
            v = _mm_add_ps(_mm_mul_ps(v, k255), half);
            v = _mm_min_ps(_mm_max_ps(v, zero), full);
            ch[k] = _mm_cvttps_epi32(v);
        }
        __m128i px = _mm_or_si128(_mm_or_si128(ch[0], _mm_slli_epi32(ch[1], 8)), _mm_or_si128(_mm_slli_epi32(ch[2], 16), alpha));
        _mm_storeu_ps(dz + i, _mm_or_ps(_mm_and_ps(pass, z), _mm_andnot_ps(pass, d)));
        __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cp + i));
        __m128i m = _mm_castps_si128(pass);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cp + i), _mm_or_si128(_mm_and_si128(m, px), _mm_andnot_si128(m, old)));
    }
#endif
    for (; i < n; ++i) {
        float fi = static_cast<float>(i);
        float z = z0 + dzdx * fi;
        if (!(z < dz[i])) continue;
        float w = 1.0f / (at[0] + step[0] * fi);
        dz[i] = z;
        cp[i] = Pack(Quantize((at[1] + step[1] * fi) * w), Quantize((at[2] + step[2] * fi) * w),
                     Quantize((at[3] + step[3] * fi) * w), 255);
    }
}

void SpanFlatBlend(Pixel* cp, float* dz, int n, float z0, float dzdx, int r, int g, int b, int a, bool zwrite)
{
    for (int i = 0; i < n; ++i) {
        float z = z0 + dzdx * static_cast<float>(i);
        if (!(z < dz[i])) continue;
        if (zwrite) dz[i] = z;
        cp[i] = BlendOver(cp[i], r, g, b, a);
    }
}

struct Varying {
    Gradient iw, r, g, b, a, u, v;
    bool constant = false;  // every vertex has the same colour (cr..ca)
    float cr = 0, cg = 0, cb = 0, ca = 0;
};

#if defined(__SSE2__)
// The first pixels of an opaque textured span, four at a time: the same
// operations in the same order as the one-pixel loop below, so the bytes are
// the same. Returns how many pixels it wrote; it stops before a block where a
// written pixel meets a NaN (the conversions of the one-pixel loop treat those
// differently), and the caller takes over from there.
template <bool constantColour, bool litFloor>
int SpanTexturedOpaqueSse(Pixel* cp, float* dz, int start, int n, float z0, float dzdx, const float at[7],
                          const float step[7], const float constant[4], const Texture& tex)
{
    // at/step: 1/w, r/w, g/w, b/w, a/w, u/w, v/w at the first pixel and per pixel.
    const __m128 lane = _mm_set_ps(3, 2, 1, 0), one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f), inv255 = _mm_set1_ps(1.0f / 255.0f);
    const __m128 far = _mm_set1_ps(1048576.0f), nearFar = _mm_set1_ps(-1048576.0f);
    const __m128 su = _mm_set1_ps(tex.su), sv = _mm_set1_ps(tex.sv), ou = _mm_set1_ps(tex.ou), ov = _mm_set1_ps(tex.ov);
    const __m128 fw = _mm_set1_ps(static_cast<float>(tex.width)), fh = _mm_set1_ps(static_cast<float>(tex.height));
    const __m128i maxX = _mm_set1_epi32(tex.width - 1), maxY = _mm_set1_epi32(tex.height - 1);
    const __m128i izero = _mm_setzero_si128(), byte = _mm_set1_epi32(0xff), ione = _mm_set1_epi32(1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // Texel offsets in one multiply-add while row * width + x fits.
    const bool smallTexture = tex.width <= 32767 && tex.height <= 32767;
    auto wrap = [](__m128 x, __m128 hi, __m128 lo) {
        // max(lo, min(hi, x)) keeps a NaN as the one-pixel clamp does.
        x = _mm_max_ps(lo, _mm_min_ps(hi, x));
        __m128i i = _mm_cvttps_epi32(x);
        i = _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(i))));
        return _mm_sub_ps(x, _mm_cvtepi32_ps(i));
    };
    // A wrapped coordinate is in [0, 1], so only the top needs the clamp; the
    // 16-bit minimum does it while both halves of every lane are in range.
    auto clampIndex = [smallTexture](__m128i v, __m128i hi) {
        if (smallTexture) return _mm_min_epi16(v, hi);
        __m128i over = _mm_cmpgt_epi32(v, hi);
        return _mm_or_si128(_mm_and_si128(over, hi), _mm_andnot_si128(over, v));
    };
    __m128 colour[3];
    for (int k = 0; k < 3; ++k) colour[k] = _mm_set1_ps(constant[k]);
    // Without a change of 1/w along the row, step * (i + lane) is the same
    // zero in every lane, and so is the reciprocal.
    const bool constantW = step[0] == 0.0f;
    const __m128 wConst = _mm_div_ps(one, _mm_add_ps(_mm_set1_ps(at[0]), _mm_mul_ps(_mm_set1_ps(step[0]), lane)));
    const __m128i rowStep = _mm_set1_epi32(static_cast<int>(0x00010000u | static_cast<uint32_t>(tex.width & 0xffff)));
    int i = start;
    for (; i + 4 <= n; i += 4) {
        const __m128 iv = _mm_add_ps(lane, _mm_set1_ps(static_cast<float>(i)));
        const __m128 z = _mm_add_ps(_mm_set1_ps(z0), _mm_mul_ps(_mm_set1_ps(dzdx), iv));
        const __m128 d = _mm_loadu_ps(dz + i);
        const __m128 pass = _mm_cmplt_ps(z, d);
        const int passBits = _mm_movemask_ps(pass);
        if (passBits == 0) continue;
        auto interpolate = [&](int k) { return _mm_add_ps(_mm_set1_ps(at[k]), _mm_mul_ps(_mm_set1_ps(step[k]), iv)); };
        const __m128 w = constantW ? wConst : _mm_div_ps(one, interpolate(0));
        if constexpr (!constantColour)
            for (int k = 0; k < 3; ++k) colour[k] = _mm_mul_ps(interpolate(k + 1), w);
        const __m128 u = wrap(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(interpolate(5), w), su), ou), far, nearFar);
        const __m128 v = wrap(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(interpolate(6), w), sv), ov), far, nearFar);
        // Alpha is not written here, so only the colour channels matter.
        __m128 nan = _mm_or_ps(_mm_cmpunord_ps(u, v), _mm_cmpunord_ps(colour[0], colour[1]));
        nan = _mm_or_ps(nan, _mm_cmpunord_ps(colour[2], colour[2]));
        if (_mm_movemask_ps(nan) & passBits) return i;
        const __m128i tx = clampIndex(_mm_cvttps_epi32(_mm_mul_ps(u, fw)), maxX);
        const __m128i ty = clampIndex(_mm_cvttps_epi32(_mm_mul_ps(v, fh)), maxY);
        // Rows are stored bottom first.
        const __m128i row = _mm_sub_epi32(maxY, ty);
        __m128i t;
        if (smallTexture) {
            const __m128i at = _mm_madd_epi16(_mm_or_si128(row, _mm_slli_epi32(tx, 16)), rowStep);
            const Pixel* px = reinterpret_cast<const Pixel*>(tex.pixels);
            auto texel = [px](__m128i a) { return _mm_cvtsi32_si128(static_cast<int>(px[_mm_cvtsi128_si32(a)])); };
            const __m128i t0 = texel(at), t1 = texel(_mm_shuffle_epi32(at, 1)), t2 = texel(_mm_shuffle_epi32(at, 2)),
                          t3 = texel(_mm_shuffle_epi32(at, 3));
            t = _mm_unpacklo_epi64(_mm_unpacklo_epi32(t0, t1), _mm_unpacklo_epi32(t2, t3));
        } else {
            alignas(16) int32_t txs[4], rows[4];
            alignas(16) uint32_t texels[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(txs), tx);
            _mm_store_si128(reinterpret_cast<__m128i*>(rows), row);
            for (int k = 0; k < 4; ++k)
                std::memcpy(&texels[k], &tex.pixels[static_cast<size_t>(rows[k]) * tex.width + txs[k]], 4);
            t = _mm_load_si128(reinterpret_cast<const __m128i*>(texels));
        }
        __m128i ch[3];
        __m128 q[3];
        for (int k = 0; k < 3; ++k) {
            const __m128i tk = _mm_and_si128(_mm_srli_epi32(t, 8 * k), byte);
            ch[k] = tk;
            q[k] = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(colour[k], _mm_mul_ps(_mm_cvtepi32_ps(tk), inv255)), k255), half);
        }
        if (_mm_movemask_ps(_mm_or_ps(_mm_cmpunord_ps(q[0], q[1]), _mm_cmpunord_ps(q[2], q[2]))) & passBits) return i;
        __m128i c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(q[k], zero), k255));
            if constexpr (litFloor) {
                // A lit, non-black texel never rounds to black.
                __m128i lift = _mm_and_si128(_mm_cmpeq_epi32(c[k], izero),
                                             _mm_andnot_si128(_mm_cmpeq_epi32(ch[k], izero), _mm_castps_si128(_mm_cmpgt_ps(colour[k], zero))));
                c[k] = _mm_or_si128(c[k], _mm_and_si128(lift, ione));
            }
        }
        const __m128i px = _mm_or_si128(_mm_or_si128(c[0], _mm_slli_epi32(c[1], 8)), _mm_or_si128(_mm_slli_epi32(c[2], 16), alpha));
        _mm_storeu_ps(dz + i, _mm_or_ps(_mm_and_ps(pass, z), _mm_andnot_ps(pass, d)));
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cp + i));
        const __m128i m = _mm_castps_si128(pass);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cp + i), _mm_or_si128(_mm_and_si128(m, px), _mm_andnot_si128(m, old)));
    }
    return i;
}

// The same blocks eight pixels wide where the processor has AVX2 (chosen at run time, so
// the build stays plain x86-64): lane for lane the operations of the four-pixel loop, the
// texels fetched by one gather of the pixels that pass. Returns where it stopped, as above.
#define AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
AVX2_INLINE __m256 Interpolate8(float at, float step, __m256 iv)
{
    return _mm256_add_ps(_mm256_set1_ps(at), _mm256_mul_ps(_mm256_set1_ps(step), iv));
}
AVX2_INLINE __m256 Wrap8(__m256 x, __m256 hi, __m256 lo)
{
    // The fraction of the clamped value as the four-pixel loop takes it; floor() gives the same
    // whole part, and where it differs (a -0 for a 0) the texel index does not.
    x = _mm256_max_ps(lo, _mm256_min_ps(hi, x));
    return _mm256_sub_ps(x, _mm256_round_ps(x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}
AVX2_INLINE __m256i ClampIndex8(__m256i v, __m256i hi)
{
    const __m256i over = _mm256_cmpgt_epi32(v, hi);
    return _mm256_or_si256(_mm256_and_si256(over, hi), _mm256_andnot_si256(over, v));
}
// Eight texels by index: eight loads beat the gather instruction on the processors we run on.
AVX2_INLINE __m256i Fetch8(const int* texels, __m256i index)
{
    alignas(32) int32_t slot[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(slot), index);
    __m128i lo = _mm_cvtsi32_si128(texels[slot[0]]), hi = _mm_cvtsi32_si128(texels[slot[4]]);
    lo = _mm_insert_epi32(lo, texels[slot[1]], 1);
    hi = _mm_insert_epi32(hi, texels[slot[5]], 1);
    lo = _mm_insert_epi32(lo, texels[slot[2]], 2);
    hi = _mm_insert_epi32(hi, texels[slot[6]], 2);
    lo = _mm_insert_epi32(lo, texels[slot[3]], 3);
    hi = _mm_insert_epi32(hi, texels[slot[7]], 3);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// Where each of eight pixels samples the texture: 1/w, the wrapped coordinates and the texel
// index, lane for lane the operations of the four-pixel loop.
struct TexelWalk8 {
    __m256 lane, one, far, nearFar, su, sv, ou, ov, fw, fh, wConst;
    __m256i maxX, maxY, width;
    bool constantW;
    const float* at;
    const float* step;

    __attribute__((target("avx2"))) TexelWalk8(const Texture& tex, const float at7[7], const float step7[7])
        : at(at7), step(step7)
    {
        lane = _mm256_set_ps(7, 6, 5, 4, 3, 2, 1, 0);
        one = _mm256_set1_ps(1.0f);
        far = _mm256_set1_ps(1048576.0f);
        nearFar = _mm256_set1_ps(-1048576.0f);
        su = _mm256_set1_ps(tex.su);
        sv = _mm256_set1_ps(tex.sv);
        ou = _mm256_set1_ps(tex.ou);
        ov = _mm256_set1_ps(tex.ov);
        fw = _mm256_set1_ps(static_cast<float>(tex.width));
        fh = _mm256_set1_ps(static_cast<float>(tex.height));
        maxX = _mm256_set1_epi32(tex.width - 1);
        maxY = _mm256_set1_epi32(tex.height - 1);
        width = _mm256_set1_epi32(tex.width);
        // Without a change of 1/w along the row every lane has the same reciprocal.
        constantW = step[0] == 0.0f;
        wConst = _mm256_div_ps(one, _mm256_add_ps(_mm256_set1_ps(at[0]), _mm256_mul_ps(_mm256_set1_ps(step[0]), lane)));
    }
    AVX2_INLINE __m256 W(__m256 iv) const { return constantW ? wConst : _mm256_div_ps(one, Interpolate8(at[0], step[0], iv)); }
    AVX2_INLINE __m256 U(__m256 iv, __m256 w) const
    {
        return Wrap8(_mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(Interpolate8(at[5], step[5], iv), w), su), ou), far, nearFar);
    }
    AVX2_INLINE __m256 V(__m256 iv, __m256 w) const
    {
        return Wrap8(_mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(Interpolate8(at[6], step[6], iv), w), sv), ov), far, nearFar);
    }
    // Rows are stored bottom first; lanes outside `pass` get texel 0, whatever their coordinates.
    AVX2_INLINE __m256i Index(__m256 u, __m256 v, __m256 pass) const
    {
        const __m256i tx = ClampIndex8(_mm256_cvttps_epi32(_mm256_mul_ps(u, fw)), maxX);
        const __m256i ty = ClampIndex8(_mm256_cvttps_epi32(_mm256_mul_ps(v, fh)), maxY);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(maxY, ty), width), tx);
        return _mm256_and_si256(index, _mm256_castps_si256(pass));
    }
};
#undef AVX2_INLINE

// preShaded: the texture is already shaded with the one colour, so a texel is the pixel.
template <bool constantColour, bool litFloor, bool preShaded>
__attribute__((target("avx2"))) int SpanTexturedOpaqueAvx2(Pixel* cp, float* dz, int n, float z0, float dzdx,
                                                           const float at[7], const float step[7],
                                                           const float constant[4], const Texture& tex)
{
    const TexelWalk8 walk(tex, at, step);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 k255 = _mm256_set1_ps(255.0f), half = _mm256_set1_ps(0.5f), inv255 = _mm256_set1_ps(1.0f / 255.0f);
    const __m256i izero = _mm256_setzero_si256(), byte = _mm256_set1_epi32(0xff), ione = _mm256_set1_epi32(1);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    __m256 colour[3];
    for (int k = 0; k < 3; ++k) colour[k] = _mm256_set1_ps(constant[k]);
    const int* texels = preShaded ? reinterpret_cast<const int*>(tex.shaded) : reinterpret_cast<const int*>(tex.pixels);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 iv = _mm256_add_ps(walk.lane, _mm256_set1_ps(static_cast<float>(i)));
        const __m256 z = _mm256_add_ps(_mm256_set1_ps(z0), _mm256_mul_ps(_mm256_set1_ps(dzdx), iv));
        const __m256 d = _mm256_loadu_ps(dz + i);
        const __m256 pass = _mm256_cmp_ps(z, d, _CMP_LT_OS);
        const int passBits = _mm256_movemask_ps(pass);
        if (passBits == 0) continue;
        const __m256 w = walk.W(iv);
        if constexpr (!constantColour)
            for (int k = 0; k < 3; ++k) colour[k] = _mm256_mul_ps(Interpolate8(at[k + 1], step[k + 1], iv), w);
        const __m256 u = walk.U(iv, w), v = walk.V(iv, w);
        __m256i px;
        if constexpr (preShaded) {
            if (_mm256_movemask_ps(_mm256_cmp_ps(u, v, _CMP_UNORD_Q)) & passBits) return i;
            px = Fetch8(texels, walk.Index(u, v, pass));
        } else {
            __m256 nan = _mm256_or_ps(_mm256_cmp_ps(u, v, _CMP_UNORD_Q), _mm256_cmp_ps(colour[0], colour[1], _CMP_UNORD_Q));
            nan = _mm256_or_ps(nan, _mm256_cmp_ps(colour[2], colour[2], _CMP_UNORD_Q));
            if (_mm256_movemask_ps(nan) & passBits) return i;
            const __m256i t = Fetch8(texels, walk.Index(u, v, pass));
            __m256i ch[3];
            __m256 q[3];
            for (int k = 0; k < 3; ++k) {
                const __m256i tk = _mm256_and_si256(_mm256_srli_epi32(t, 8 * k), byte);
                ch[k] = tk;
                q[k] = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(colour[k], _mm256_mul_ps(_mm256_cvtepi32_ps(tk), inv255)), k255),
                                     half);
            }
            const __m256 qnan = _mm256_or_ps(_mm256_cmp_ps(q[0], q[1], _CMP_UNORD_Q), _mm256_cmp_ps(q[2], q[2], _CMP_UNORD_Q));
            if (_mm256_movemask_ps(qnan) & passBits) return i;
            __m256i c[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(q[k], zero), k255));
                if constexpr (litFloor) {
                    const __m256i lift =
                        _mm256_and_si256(_mm256_cmpeq_epi32(c[k], izero),
                                         _mm256_andnot_si256(_mm256_cmpeq_epi32(ch[k], izero),
                                                             _mm256_castps_si256(_mm256_cmp_ps(colour[k], zero, _CMP_GT_OS))));
                    c[k] = _mm256_or_si256(c[k], _mm256_and_si256(lift, ione));
                }
            }
            px = _mm256_or_si256(_mm256_or_si256(c[0], _mm256_slli_epi32(c[1], 8)),
                                 _mm256_or_si256(_mm256_slli_epi32(c[2], 16), alpha));
        }
        _mm256_storeu_ps(dz + i, _mm256_blendv_ps(d, z, pass));
        const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cp + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cp + i),
                            _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(old), _mm256_castsi256_ps(px), pass)));
    }
    return i;
}

// Four- or eight-pixel blocks from the start of an opaque textured span; the one-pixel loop
// does the rest.
template <bool constantColour, bool litFloor>
int SpanTexturedOpaqueBlocks(Pixel* cp, float* dz, int n, float z0, float dzdx, const float at[7], const float step[7],
                             const float constant[4], const Texture& tex)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    // Row times width plus x stays an int for the eight-wide fetch.
    const bool fits = static_cast<int64_t>(tex.width) * tex.height <= INT32_MAX;
    int first = 0;
    if (avx2 && fits)
        first = tex.shaded ? SpanTexturedOpaqueAvx2<true, false, true>(cp, dz, n, z0, dzdx, at, step, constant, tex)
                           : SpanTexturedOpaqueAvx2<constantColour, litFloor, false>(cp, dz, n, z0, dzdx, at, step, constant, tex);
    return SpanTexturedOpaqueSse<constantColour, litFloor>(cp, dz, first, n, z0, dzdx, at, step, constant, tex);
}
#endif

template <bool Textured, bool Blend>
void SpanVarying(Pixel* cp, float* dz, int x0, int y, int n, const Gradient& zg, const Varying& vg, const Setup& s,
                 const Texture& tex, bool zwrite, bool litFloor)
{
    float z0 = At(zg, s, x0, y), iw0 = At(vg.iw, s, x0, y);
    float r0 = At(vg.r, s, x0, y), g0 = At(vg.g, s, x0, y), b0 = At(vg.b, s, x0, y), a0 = At(vg.a, s, x0, y);
    float u0 = Textured ? At(vg.u, s, x0, y) : 0.0f, v0 = Textured ? At(vg.v, s, x0, y) : 0.0f;
    // One colour over the whole triangle: its value, not its interpolation.
    const bool constantColour = vg.constant;
    const float invIw0 = 1.0f;
    if (constantColour) {
        r0 = vg.cr;
        g0 = vg.cg;
        b0 = vg.cb;
        a0 = vg.ca;
    }
    int first = 0;
#if defined(__SSE2__)
    if constexpr (Textured && !Blend) {
        const float at[7] = {iw0, r0, g0, b0, a0, u0, v0};
        const float step[7] = {vg.iw.dx, vg.r.dx, vg.g.dx, vg.b.dx, vg.a.dx, vg.u.dx, vg.v.dx};
        // A shared colour times 1.0f: the colour itself.
        const float constant[4] = {r0 * invIw0, g0 * invIw0, b0 * invIw0, a0 * invIw0};
        auto span = constantColour ? (litFloor ? SpanTexturedOpaqueBlocks<true, true> : SpanTexturedOpaqueBlocks<true, false>)
                                   : (litFloor ? SpanTexturedOpaqueBlocks<false, true> : SpanTexturedOpaqueBlocks<false, false>);
        first = span(cp, dz, n, z0, zg.dx, at, step, constant, tex);
    }
#endif
    for (int i = first; i < n; ++i) {
        float fi = static_cast<float>(i);
        float z = z0 + zg.dx * fi;
        if (!(z < dz[i])) continue;
        float w = 1.0f / (iw0 + vg.iw.dx * fi);
        float cr = 0, cg = 0, cb = 0, ca = 0;
        if (!Textured || !constantColour) {
            cr = (r0 + vg.r.dx * fi) * w;
            cg = (g0 + vg.g.dx * fi) * w;
            cb = (b0 + vg.b.dx * fi) * w;
            ca = (a0 + vg.a.dx * fi) * w;
        }
        int R, G, B, A;
        if constexpr (Textured) {
            if (constantColour) {
                cr = r0 * invIw0;
                cg = g0 * invIw0;
                cb = b0 * invIw0;
                ca = a0 * invIw0;
            }
            Color32 t = tex.Sample((u0 + vg.u.dx * fi) * w, (v0 + vg.v.dx * fi) * w);
            R = Quantize(cr * (t.r * (1.0f / 255.0f)));
            G = Quantize(cg * (t.g * (1.0f / 255.0f)));
            B = Quantize(cb * (t.b * (1.0f / 255.0f)));
            A = Quantize(ca * (t.a * (1.0f / 255.0f)));
            if (litFloor) {
                if (R == 0 && t.r && cr > 0.0f) R = 1;
                if (G == 0 && t.g && cg > 0.0f) G = 1;
                if (B == 0 && t.b && cb > 0.0f) B = 1;
            }
        } else {
            R = Quantize(cr);
            G = Quantize(cg);
            B = Quantize(cb);
            A = Quantize(ca);
        }
        if constexpr (Blend) {
            if (zwrite) dz[i] = z;
            cp[i] = BlendOver(cp[i], R, G, B, A);
        } else {
            dz[i] = z;
            cp[i] = Pack(R, G, B, 255);
        }
    }
}

} // namespace

Rasterizer::Rasterizer(Image& color, float* depth, Scratch* scratch)
    : color_(color), depth_(depth), width_(color.width()), height_(color.height()), s_(scratch ? *scratch : own_)
{
}

void Rasterizer::ClearColor(Color32 c)
{
    if (color_.empty()) return;
    uint32_t v = Pack(c.r, c.g, c.b, c.a);
    Pixel* p = reinterpret_cast<Pixel*>(color_.data());
    std::fill(p, p + static_cast<size_t>(width_) * height_, v);
}

void Rasterizer::ClearDepth(float value)
{
    if (depth_) std::fill(depth_, depth_ + static_cast<size_t>(width_) * height_, value);
}

Rasterizer::ScreenVertex Rasterizer::ToScreen(const ClipVertex& v) const
{
    float iw = 1.0f / v.position.w;
    ScreenVertex s;
    s.x = (v.position.x * iw * 0.5f + 0.5f) * static_cast<float>(width_);
    s.y = (0.5f - v.position.y * iw * 0.5f) * static_cast<float>(height_);
    s.z = v.position.z * iw * 0.5f + 0.5f;
    s.iw = iw;
    s.r = v.r;
    s.g = v.g;
    s.b = v.b;
    s.a = v.a;
    s.u = v.u;
    s.v = v.v;
    return s;
}

// floor(v * 256 + 0.5) as an integer. Truncation and one step down for a
// negative fraction is floor exactly: below 2^24 the truncated value is a float
// again, above it the value has no fraction.
static int64_t Snap(float v)
{
    const float f = v * 256.0f + 0.5f;
    int64_t t = static_cast<int64_t>(f);
    if (static_cast<float>(t) > f) --t;
    return t;
}

void Rasterizer::DrawIndexed(const ClipVertex* vertices, size_t vertexCount, const uint32_t* indices,
                             size_t indexCount, const RasterState& state)
{
    if (width_ <= 0 || height_ <= 0 || !depth_) return;
    s_.projected.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) ProjectOne(vertices[i].position, s_.projected[i]);
    Select(indices, indexCount, state);
    DrawSelected(vertices, indices, state);
}

void Rasterizer::Project(const Vector4* positions, size_t vertexCount)
{
    s_.projected.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) ProjectOne(positions[i], s_.projected[i]);
}

void Rasterizer::ProjectOne(const Vector4& position, Projected& p) const
{
    p.outcode = Outcode(position);
    if (p.outcode) return;
    ClipVertex v;
    v.position = position;
    const ScreenVertex s = ToScreen(v);
    p.sx = s.x;
    p.sy = s.y;
    p.sz = s.z;
    p.iw = s.iw;
    p.x = Snap(s.x);
    p.y = Snap(s.y);
}

namespace {
constexpr uint32_t ClipFlag = 0x80000000u;
}

size_t Rasterizer::Select(const uint32_t* indices, size_t indexCount, const RasterState& state, uint8_t* used)
{
    s_.selected.clear();
    if (width_ <= 0 || height_ <= 0 || !depth_) return 0;
    const size_t vertexCount = s_.projected.size();
    const int64_t right = static_cast<int64_t>(width_ - 1) * 256 + 128, bottom = static_cast<int64_t>(height_ - 1) * 256 + 128;
    for (size_t i = 0; i + 2 < indexCount && i < ClipFlag; i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        const Projected &pa = s_.projected[a], &pb = s_.projected[b], &pc = s_.projected[c];
        uint32_t entry = static_cast<uint32_t>(i);
        if (pa.outcode | pb.outcode | pc.outcode) {
            if (pa.outcode & pb.outcode & pc.outcode) continue;  // wholly outside one plane
            entry |= ClipFlag;
        } else {
            // Back faces go before anything is copied: most of a closed mesh's are.
            const int64_t area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            if (area == 0 || (state.cullBack && area < 0)) continue;
            // A pixel is drawn only when its centre (256 * x + 128) lies in the
            // triangle's box and in the image: most small far triangles stop here.
            const int64_t minX = std::max<int64_t>(std::min({pa.x, pb.x, pc.x}), 128);
            const int64_t maxX = std::min<int64_t>(std::max({pa.x, pb.x, pc.x}), right);
            const int64_t minY = std::max<int64_t>(std::min({pa.y, pb.y, pc.y}), 128);
            const int64_t maxY = std::min<int64_t>(std::max({pa.y, pb.y, pc.y}), bottom);
            if (minX > maxX || minY > maxY) continue;
            if (FloorDiv(maxX - 128, 256) < CeilDiv(minX - 128, 256)) continue;
            if (FloorDiv(maxY - 128, 256) < CeilDiv(minY - 128, 256)) continue;
        }
        s_.selected.push_back(entry);
        if (used) used[a] = used[b] = used[c] = 1;
    }
    return s_.selected.size();
}

void Rasterizer::DrawSelected(const ClipVertex* vertices, const uint32_t* indices, const RasterState& state)
{
    auto screen = [&](uint32_t k) {
        const Projected& p = s_.projected[k];
        const ClipVertex& v = vertices[k];
        return ScreenVertex{p.sx, p.sy, p.sz, p.iw, v.r, v.g, v.b, v.a, v.u, v.v};
    };
    for (const uint32_t entry : s_.selected) {
        const size_t i = entry & ~ClipFlag;
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (entry & ClipFlag) {
            DrawTriangle(vertices[a], vertices[b], vertices[c], state);
            continue;
        }
        const Projected &pa = s_.projected[a], &pb = s_.projected[b], &pc = s_.projected[c];
        RasterSnapped(screen(a), screen(b), screen(c), pa.x, pa.y, pb.x, pb.y, pc.x, pc.y, state);
    }
}

void Rasterizer::DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const RasterState& state)
{
    if (width_ <= 0 || height_ <= 0 || !depth_) return;
    int oa = Outcode(a.position), ob = Outcode(b.position), oc = Outcode(c.position);
    if (oa & ob & oc) return;
    int any = oa | ob | oc;
    if (!any) {
        Raster(ToScreen(a), ToScreen(b), ToScreen(c), state);
        return;
    }
    ClipVertex bufA[12], bufB[12];
    ClipVertex* in = bufA;
    ClipVertex* out = bufB;
    in[0] = a;
    in[1] = b;
    in[2] = c;
    int n = 3;
    for (int plane = 0; plane < PlaneCount; ++plane) {
        if (!(any & (1 << plane))) continue;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& cur = in[i];
            const ClipVertex& nxt = in[(i + 1) % n];
            float dc = PlaneDistance(cur.position, plane), dn = PlaneDistance(nxt.position, plane);
            if (dc >= 0) out[m++] = cur;
            if ((dc >= 0) != (dn >= 0)) out[m++] = Intersect(cur, nxt, plane);
        }
        std::swap(in, out);
        n = m;
        if (n < 3) return;
    }
    ScreenVertex s0 = ToScreen(in[0]);
    ScreenVertex prev = ToScreen(in[1]);
    for (int i = 2; i < n; ++i) {
        ScreenVertex cur = ToScreen(in[i]);
        Raster(s0, prev, cur, state);
        prev = cur;
    }
}

// Each texel times the colour, as the textured span computes a pixel of one colour; false
// (nothing shaded) for a colour that is not a number, which the span leaves to its
// one-pixel loop.
bool Rasterizer::Shade(const Image& texture, const float c[3], bool litFloor)
{
    if (std::isnan(c[0]) || std::isnan(c[1]) || std::isnan(c[2])) return false;
    uint8_t table[3][256];
    for (int k = 0; k < 3; ++k)
        for (int t = 0; t < 256; ++t) {
            int q = Quantize(c[k] * (static_cast<float>(t) * (1.0f / 255.0f)));
            if (litFloor && q == 0 && t != 0 && c[k] > 0.0f) q = 1;
            table[k][t] = static_cast<uint8_t>(q);
        }
    const size_t count = static_cast<size_t>(texture.width()) * texture.height();
    s_.shaded.resize(count);
    const Color32* texels = texture.Row(0);
    for (size_t i = 0; i < count; ++i)
        s_.shaded[i] = Pack(table[0][texels[i].r], table[1][texels[i].g], table[2][texels[i].b], 255);
    return true;
}

void Rasterizer::Raster(ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, const RasterState& state)
{
    RasterSnapped(v0, v1, v2, Snap(v0.x), Snap(v0.y), Snap(v1.x), Snap(v1.y), Snap(v2.x), Snap(v2.y), state);
}

void Rasterizer::RasterSnapped(ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, int64_t X0, int64_t Y0, int64_t X1,
                               int64_t Y1, int64_t X2, int64_t Y2, const RasterState& state)
{
    int64_t area = (X1 - X0) * (Y2 - Y0) - (Y1 - Y0) * (X2 - X0);
    if (area == 0) return;
    if (area < 0) {
        // Anticlockwise on screen: a back face.
        if (state.cullBack) return;
        std::swap(v1, v2);
        std::swap(X1, X2);
        std::swap(Y1, Y2);
        area = -area;
    }
    int64_t minX = std::min({X0, X1, X2}), maxX = std::max({X0, X1, X2});
    int64_t minY = std::min({Y0, Y1, Y2}), maxY = std::max({Y0, Y1, Y2});
    // Only pixels whose centres (256 * x + 128) lie inside the box can be
    // covered: a triangle between pixel centres stops here.
    int xMin = static_cast<int>(std::max<int64_t>(0, CeilDiv(minX - 128, 256)));
    int xMax = static_cast<int>(std::min<int64_t>(width_ - 1, FloorDiv(maxX - 128, 256)));
    int yMin = static_cast<int>(std::max<int64_t>(0, CeilDiv(minY - 128, 256)));
    int yMax = static_cast<int>(std::min<int64_t>(height_ - 1, FloorDiv(maxY - 128, 256)));
    if (xMin > xMax || yMin > yMax) return;

    const Edge edges[3] = {MakeEdge(X0, Y0, X1, Y1), MakeEdge(X1, Y1, X2, Y2), MakeEdge(X2, Y2, X0, Y0)};

    // A narrow triangle finds its spans by walking the edge functions across
    // the box, which gives the same pixels as dividing and costs less.
    const bool narrow = xMax - xMin < NarrowSpan;
    // The covered spans first: a small triangle between pixel centres stops
    // here, before any of its gradients are set up.
    s_.spans.clear();
    for (int y = yMin; y <= yMax; ++y) {
        int64_t lo = xMin, hi = xMax;
        if (narrow) {
            int64_t e0 = edges[0].A * xMin + edges[0].B * y + edges[0].K;
            int64_t e1 = edges[1].A * xMin + edges[1].B * y + edges[1].K;
            int64_t e2 = edges[2].A * xMin + edges[2].B * y + edges[2].K;
            while (lo <= xMax && (e0 | e1 | e2) < 0) {
                e0 += edges[0].A;
                e1 += edges[1].A;
                e2 += edges[2].A;
                ++lo;
            }
            if (lo > xMax) continue;
            hi = lo;
            while (hi < xMax) {
                e0 += edges[0].A;
                e1 += edges[1].A;
                e2 += edges[2].A;
                if ((e0 | e1 | e2) < 0) break;
                ++hi;
            }
        } else {
            for (const Edge& e : edges) {
                int64_t r = e.B * y + e.K;
                if (e.A > 0)
                    lo = std::max(lo, CeilDiv(-r, e.A));
                else if (e.A < 0)
                    hi = std::min(hi, FloorDiv(r, -e.A));
                else if (r < 0)
                    hi = lo - 1;
            }
        }
        if (lo > hi) continue;
        s_.spans.push_back({y, static_cast<int>(lo), static_cast<int>(hi - lo + 1)});
    }
    if (s_.spans.empty()) return;


    Setup s;
    s.fx0 = static_cast<float>(X0) / 256.0f;
    s.fy0 = static_cast<float>(Y0) / 256.0f;
    s.ex1 = static_cast<float>(X1 - X0) / 256.0f;
    s.ey1 = static_cast<float>(Y1 - Y0) / 256.0f;
    s.ex2 = static_cast<float>(X2 - X0) / 256.0f;
    s.ey2 = static_cast<float>(Y2 - Y0) / 256.0f;
    s.invArea = 65536.0f / static_cast<float>(area);
    Gradient zg = s.Make(v0.z, v1.z, v2.z);

    bool textured = state.texture && !state.texture->empty();
    bool sameColour = v0.r == v1.r && v0.r == v2.r && v0.g == v1.g && v0.g == v2.g && v0.b == v1.b &&
                      v0.b == v2.b && v0.a == v1.a && v0.a == v2.a;
    bool flat = !textured && sameColour;
    int fr = Quantize(v0.r), fg = Quantize(v0.g), fb = Quantize(v0.b), fa = Quantize(v0.a);
    if (flat && state.blend && fa == 0) return;  // fully see-through: nothing changes
    uint32_t flatColor = Pack(fr, fg, fb, 255);

    Varying vg{};
    Texture tex{};
    if (!flat) {
        vg.iw = s.Make(v0.iw, v1.iw, v2.iw);
        vg.r = s.Make(v0.r * v0.iw, v1.r * v1.iw, v2.r * v2.iw);
        vg.g = s.Make(v0.g * v0.iw, v1.g * v1.iw, v2.g * v2.iw);
        vg.b = s.Make(v0.b * v0.iw, v1.b * v1.iw, v2.b * v2.iw);
        vg.a = s.Make(v0.a * v0.iw, v1.a * v1.iw, v2.a * v2.iw);
        if (textured && sameColour) {
            vg.constant = true;
            vg.cr = v0.r;
            vg.cg = v0.g;
            vg.cb = v0.b;
            vg.ca = v0.a;
        }
        if (textured) {
            vg.u = s.Make(v0.u * v0.iw, v1.u * v1.iw, v2.u * v2.iw);
            vg.v = s.Make(v0.v * v0.iw, v1.v * v1.iw, v2.v * v2.iw);
            tex = {state.texture->Row(0), state.texture->width(), state.texture->height(), state.textureScale.x,
                   state.textureScale.y, state.textureOffset.x, state.textureOffset.y};
            // A big opaque triangle of one colour shades its texture once instead of every pixel.
            const double pixels = static_cast<double>(area) / (2.0 * 65536.0);
            const double texels = static_cast<double>(tex.width) * tex.height;
            const float colour[3] = {vg.cr, vg.cg, vg.cb};
            if (vg.constant && !state.blend && pixels >= 4.0 * texels && Shade(*state.texture, colour, state.litFloor))
                tex.shaded = s_.shaded.data();
        }
    }

    for (const Span& span : s_.spans) {
        const int y = span.y, x0 = span.x0, n = span.n;
        Pixel* cp = reinterpret_cast<Pixel*>(color_.Row(y)) + x0;
        float* dz = depth_ + static_cast<size_t>(y) * width_ + x0;
        if (flat) {
            float z0 = At(zg, s, x0, y);
            if (!state.blend)
                SpanFlatOpaque(cp, dz, n, z0, zg.dx, flatColor);
            else
                SpanFlatBlend(cp, dz, n, z0, zg.dx, fr, fg, fb, fa, state.depthWrite);
        } else if (textured) {
            if (state.blend)
                SpanVarying<true, true>(cp, dz, x0, y, n, zg, vg, s, tex, state.depthWrite, state.litFloor);
            else
                SpanVarying<true, false>(cp, dz, x0, y, n, zg, vg, s, tex, true, state.litFloor);
        } else if (state.blend) {
            SpanVarying<false, true>(cp, dz, x0, y, n, zg, vg, s, tex, state.depthWrite, state.litFloor);
        } else {
            const float at[4] = {At(vg.iw, s, x0, y), At(vg.r, s, x0, y), At(vg.g, s, x0, y), At(vg.b, s, x0, y)};
            const float step[4] = {vg.iw.dx, vg.r.dx, vg.g.dx, vg.b.dx};
            SpanSmoothOpaque(cp, dz, n, At(zg, s, x0, y), zg.dx, at, step);
        }
    }
}

} // namespace engine
