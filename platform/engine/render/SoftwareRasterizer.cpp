/*
 * Paints coloured, optionally textured triangles into an RGBA byte buffer supplied by setTarget(),
 * with nested clipping by shape. drawTriangles() moves vertices to pixel space, snaps them to a
 * fixed-point grid, works out which run of pixels each row covers and gives it to Span::run(),
 * which samples, blends or marks the stencil. Clipping is a stack: beginStencil() pushes a level,
 * the draws after it mark its shape, beginClippedContent() turns the shape into a mask for later
 * draws, and endStencil() pops the level. The target comes first, since setting it empties that
 * stack and fixes the size of the masks.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/GLConstants.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Vertices are snapped to 1/256 of a pixel, so the edge tests are exact integers and two
// triangles sharing an edge never both paint (nor both miss) a pixel on it.
constexpr int kSubBits = 8;
// One pixel is 256 units, so a pixel's centre lies 128 units past its edge.
constexpr int64_t kSub = int64_t{1} << kSubBits;
// Beyond this many pixels from the origin a vertex would overflow the fixed-point edge products.
constexpr float kMaxCoord = float(1 << 22);

// src and dst hold RGBA in 0..1. Factors on colour differ by channel, those on alpha are the same
// for all four, and a constant not listed counts as GL_ONE.
float factor(GLenum f, const float* src, const float* dst, int ch) {
    switch (f) {
        case GL_ZERO: return 0.f;
        case GL_ONE: return 1.f;
        case GL_SRC_COLOR: return src[ch];
        case GL_ONE_MINUS_SRC_COLOR: return 1.f - src[ch];
        case GL_SRC_ALPHA: return src[3];
        case GL_ONE_MINUS_SRC_ALPHA: return 1.f - src[3];
        case GL_DST_ALPHA: return dst[3];
        case GL_ONE_MINUS_DST_ALPHA: return 1.f - dst[3];
        case GL_DST_COLOR: return dst[ch];
        case GL_ONE_MINUS_DST_COLOR: return 1.f - dst[ch];
        default: return 1.f;
    }
}

// Texel index of a coordinate along one axis; -1 for the border colour.
int wrapIndex(long i, int size, GLuint mode) {
    if (mode == GL_CLAMP_TO_BORDER && (i < 0 || i >= size)) return -1;
    if (mode == GL_REPEAT || mode == GL_MIRRORED_REPEAT) {
        long m = i % size;
        // The remainder keeps the sign of i, so with 4 texels index -1 gives -1 here and becomes
        // 3.
        if (m < 0) m += size;
        if (mode == GL_MIRRORED_REPEAT && ((i < 0 ? -i - 1 : i) / size) % 2 == 1) m = size - 1 - m;
        return static_cast<int>(m);
    }
    // The clamp needs a size of at least 1, which drawTriangles() checks before it samples.
    return static_cast<int>(std::clamp<long>(i, 0, size - 1));
}

// A coordinate that is not finite gives 0. The limit keeps the cast, and the + 1 that sample()
// adds, within a 32-bit long.
long floorToLong(float t) {
    if (!std::isfinite(t)) return 0;
    return static_cast<long>(std::floor(std::clamp(t, -1e9f, 1e9f)));
}

// A view of tightly packed RGBA bytes that it does not own; texels must hold w x h x 4 bytes.
struct Sampler {
    const unsigned char* texels = nullptr;
    int w = 0, h = 0;
    GLuint wrapS = GL_CLAMP_TO_EDGE, wrapT = GL_CLAMP_TO_EDGE;
    bool linear = false;
    float border[4] = {0, 0, 0, 0};

    void texel(int x, int y, float* out) const {
        // wrapIndex() gives -1 on either axis for a position beyond a GL_CLAMP_TO_BORDER edge.
        if (x < 0 || y < 0) {
            for (int k = 0; k < 4; ++k) out[k] = border[k];
            return;
        }
        const unsigned char* t = texels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        for (int k = 0; k < 4; ++k) out[k] = t[k] * (1.f / 255.f);
    }

    void sample(float u, float v, float* out) const {
        if (!linear) {
            texel(wrapIndex(floorToLong(u * float(w)), w, wrapS), wrapIndex(floorToLong(v * float(h)), h, wrapT), out);
            return;
        }
        // Texel i has its centre at i + 0.5, hence the shift. With 4 texels, u = 0.5 gives 1.5:
        // texels 1 and 2, half of each.
        const float tu = u * float(w) - 0.5f, tv = v * float(h) - 0.5f;
        const long iu = floorToLong(tu), iv = floorToLong(tv);
        const float fu = std::isfinite(tu) ? tu - std::floor(tu) : 0.f, fv = std::isfinite(tv) ? tv - std::floor(tv) : 0.f;
        const int x0 = wrapIndex(iu, w, wrapS), x1 = wrapIndex(iu + 1, w, wrapS);
        const int y0 = wrapIndex(iv, h, wrapT), y1 = wrapIndex(iv + 1, h, wrapT);
        float a[4], b[4], c[4], d[4];
        texel(x0, y0, a);
        texel(x1, y0, b);
        texel(x0, y1, c);
        texel(x1, y1, d);
        for (int k = 0; k < 4; ++k) {
            const float top = a[k] + (b[k] - a[k]) * fu, bottom = c[k] + (d[k] - c[k]) * fu;
            out[k] = top + (bottom - top) * fv;
        }
    }
};

// The sampler reads a single image, so a mipmap filter is reduced to how it mixes texels within
// one level.
bool isLinear(GLuint filter) {
    return filter == GL_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_NEAREST;
}

enum class BlendMode { PREMULTIPLIED, STRAIGHT, ADDITIVE, OPAQUE, GENERAL };

// Picks out the pairs that Span::run() blends with integers; other pairs go through factor() in
// floating point.
BlendMode blendModeOf(const BlendFunc& b) {
    if (b.src == GL_ONE && b.dst == GL_ONE_MINUS_SRC_ALPHA) return BlendMode::PREMULTIPLIED;
    if (b.src == GL_SRC_ALPHA && b.dst == GL_ONE_MINUS_SRC_ALPHA) return BlendMode::STRAIGHT;
    if (b.src == GL_SRC_ALPHA && b.dst == GL_ONE) return BlendMode::ADDITIVE;
    if (b.src == GL_ONE && b.dst == GL_ZERO) return BlendMode::OPAQUE;
    return BlendMode::GENERAL;
}

inline unsigned char toByte(float v) {
    v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return static_cast<unsigned char>(v * 255.f + 0.5f);
}

struct FixedPoint {
    int64_t x, y;
};

// Twice the signed area of (a, b, p): positive when p is left of a->b.
inline int64_t edge(const FixedPoint& a, const FixedPoint& b, int64_t px, int64_t py) {
    // For a = (0, 0), b = (256, 0) and p = (0, 256) the result is 65536: p lies on the positive
    // side.
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixels exactly on an edge belong to the triangle on its left or top side only.
inline bool ownsEdge(const FixedPoint& a, const FixedPoint& b) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    // Two triangles with the same winding run along a shared edge in opposite directions. Exactly
    // one of the two directions passes this test, so exactly one triangle owns the pixels on the
    // edge.
    return dy < 0 || (dy == 0 && dx < 0);
}


struct Plane {
    double at = 0, dx = 0, dy = 0;  // value at the first pixel centre, steps per pixel and per row
    float start(double x, double y) const { return float(at + dx * x + dy * y); }
};

bool nearInteger(double v) { return std::fabs(v - std::round(v)) < 1e-4; }

// U and V step by exactly one texel along the pixel axes (either way, or swapped) and sample at
// texel centres.
bool aligned(const Plane& u, const Plane& v) {
    const bool straight = std::fabs(std::fabs(u.dx) - 1) < 1e-5 && std::fabs(u.dy) < 1e-5 &&
                          std::fabs(std::fabs(v.dy) - 1) < 1e-5 && std::fabs(v.dx) < 1e-5;
    const bool swapped = std::fabs(std::fabs(u.dy) - 1) < 1e-5 && std::fabs(u.dx) < 1e-5 &&
                         std::fabs(std::fabs(v.dx) - 1) < 1e-5 && std::fabs(v.dy) < 1e-5;
    // Steps of one texel are not enough: a sprite moved by a third of a pixel steps the same way
    // but falls between texel centres and still needs the filter.
    return (straight || swapped) && nearInteger(u.at - 0.5) && nearInteger(v.at - 0.5);
}

// round(a x b / 255) for bytes.
inline int mul255(int a, int b) {
    // Adding the high byte back replaces the division by 255. For 128 x 128: 16384 + 128 = 16512,
    // plus 64 is 16576, and shifting by 8 gives 64, the rounding of 64.25.
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}


// Four bytes (RGBA in memory order) in the low bytes of four 16-bit lanes, and back.
inline uint64_t spread(uint32_t p) {
    // 0xAABBCCDD becomes 0x00AA00BB00CC00DD. The spare byte above each value leaves room for
    // products and sums without touching the next lane.
    uint64_t x = p;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}
inline uint32_t pack(uint64_t x) {
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    return static_cast<uint32_t>(x | (x >> 16));
}
// round(lane x k / 255) in every lane (lanes and k at most 255).
inline uint64_t mul255Lanes(uint64_t lanes, uint64_t k) {
    // The largest lane is 255 x 255 + 128 = 65153, and the correction adds at most 254, so nothing
    // carries into a neighbour.
    const uint64_t t = lanes * k + 0x0080008000800080ull;
    return ((t + ((t >> 8) & 0x00FF00FF00FF00FFull)) >> 8) & 0x00FF00FF00FF00FFull;
}
// Lanes above 255 (at most 510) become 255.
inline uint64_t saturateLanes(uint64_t x) {
    // Bit 8 of a lane tells that it passed 255. A lane of 300 has it set and is filled to 255; one
    // of 200 is unchanged.
    const uint64_t over = (x >> 8) & 0x0001000100010001ull;
    return (x | (over * 0xFF)) & 0x00FF00FF00FF00FFull;
}


// One pixel of blendRunPremultiplied.
inline void blendPixelPremultiplied(unsigned char* d, const unsigned char* texel, uint64_t grey) {
    uint32_t t;
    std::memcpy(&t, texel, 4);
    uint64_t src = spread(t);
    if (grey != 255) src = mul255Lanes(src, grey);
    // Alpha is the top lane because it is the last byte in memory, which holds on little-endian
    // machines.
    const uint64_t alpha = src >> 48;
    if (alpha == 255) {
        const uint32_t out = pack(src);
        std::memcpy(d, &out, 4);
        return;
    }
    // Tests all four lanes, not alpha alone: a premultiplied texel with colour but no alpha still
    // adds light to the pixel.
    if (src == 0) return;
    uint32_t dst;
    std::memcpy(&dst, d, 4);
    // With source 100, source alpha 128 and destination 200, the kept part is 200 x 127 / 255,
    // rounded to 100, and the sum is 200. A colour larger than its alpha could pass 255, hence the
    // saturation.
    const uint32_t out = pack(saturateLanes(src + mul255Lanes(spread(dst), 255 - alpha)));
    std::memcpy(d, &out, 4);
}

#if defined(__SSE2__)
// round(x / 255) in every 16-bit lane (x at most 255 x 255).
inline __m128i div255(__m128i x) {
    // 255 x 255 + 128 still fits an unsigned 16-bit lane, and the shifts are logical, so the top
    // bit is not read as a sign.
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Two pixels (16-bit lanes): src + dst x (255 - src alpha) / 255.
inline __m128i blendTwo(__m128i src, __m128i dst) {
    // The pattern 0xFF copies lane 3, the alpha, over all four lanes of each pixel.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(src, div255(_mm_mullo_epi16(dst, keep)));
}
#endif

// `n` texels of a premultiplied texture, times a grey vertex colour, blended over `n` pixels:
// out = src + dst x (1 - src alpha), every product rounded to the nearest byte.
void blendRunPremultiplied(unsigned char* d, const unsigned char* texels, int n, int grey) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(static_cast<short>(grey));
    // Four pixels at a time through unaligned loads and stores; the loop after it takes the rest.
    // A run of 10 is two rounds here and two single pixels. Both must round alike, or the end of a
    // run would differ in shade.
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i * 4));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        if (grey != 255) {
            sLo = div255(_mm_mullo_epi16(sLo, k));
            sHi = div255(_mm_mullo_epi16(sHi, k));
        }
        const __m128i lo = blendTwo(sLo, _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = blendTwo(sHi, _mm_unpackhi_epi8(dst, zero));
        // Packing saturates sums of up to 510 to 255, as saturateLanes() does for single pixels.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) blendPixelPremultiplied(d + i * 4, texels + i * 4, static_cast<uint64_t>(grey));
}


// The linear filter at texel coordinates (16.16 fixed point, already moved by half a texel),
// edges clamped: the four texels around it weighted in 1/256ths.
inline uint32_t bilinearTexel(const unsigned char* texels, int64_t tw, int64_t th, int64_t gu, int64_t gv) {
    // The shift rounds down for negative positions too. At gu = -32768, half a texel left of the
    // first centre, ix is -1 and fx is 128; both neighbours clamp to column 0, so the edge texel
    // comes out unmixed.
    const int64_t ix = gu >> 16, iy = gv >> 16;
    const uint64_t fx = static_cast<uint64_t>((gu >> 8) & 0xFF), fy = static_cast<uint64_t>((gv >> 8) & 0xFF);
    const int64_t x0 = std::clamp<int64_t>(ix, 0, tw - 1), x1 = std::clamp<int64_t>(ix + 1, 0, tw - 1);
    const int64_t y0 = std::clamp<int64_t>(iy, 0, th - 1), y1 = std::clamp<int64_t>(iy + 1, 0, th - 1);
    auto at = [&](int64_t x, int64_t y) {
        uint32_t t;
        std::memcpy(&t, texels + (y * tw + x) * 4, 4);
        return spread(t);
    };
    constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
    // The two weights add up to 256, so a lane reaches at most 255 x 256 = 65280 and stays in its
    // 16 bits. With fx = 64, values 100 and 200 give (19200 + 12800) / 256 = 125.
    const uint64_t top = ((at(x0, y0) * (256 - fx) + at(x1, y0) * fx) >> 8) & kLanes;
    const uint64_t bottom = ((at(x0, y1) * (256 - fx) + at(x1, y1) * fx) >> 8) & kLanes;
    return pack(((top * (256 - fy) + bottom * fy) >> 8) & kLanes);
}

// One row's run of covered pixels of a triangle: interpolation, sampling, clipping, blending.
struct Span {
    BlendMode mode = BlendMode::PREMULTIPLIED;
    BlendFunc blend;
    const Sampler* sampler = nullptr;
    const uint8_t* mask = nullptr;  // clip: only where non-zero
    uint8_t* stencil = nullptr;     // drawing a stencil: marks instead of painting
    float alphaThreshold = 1.f;
    bool flat = true;
    int colour[4] = {0, 0, 0, 0};  // flat vertex colour
    Plane rgba[4];                 // or its planes (0..255)
    Plane u, v;                    // texel coordinates

    // Handles pixels from..to of row y, both included and already limited to the buffer. dx and dy
    // are the distance of the first one from the pixel where the planes start, so each row is
    // computed afresh and stepping errors do not pass from row to row.
    void run(unsigned char* pixels, int width, int y, int from, int to, double dx, double dy) const {
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(width);
        float c[4], cStep[4];
        if (!flat)
            for (int k = 0; k < 4; ++k) {
                c[k] = rgba[k].start(dx, dy);
                cStep[k] = float(rgba[k].dx);
            }
        float tu = 0, tv = 0, tuStep = 0, tvStep = 0;
        if (sampler) {
            tu = u.start(dx, dy);
            tv = v.start(dx, dy);
            tuStep = float(u.dx);
            tvStep = float(v.dx);
        }
        // Sampling with clamped edges steps in 16.16 fixed point.
        const bool fixedPoint = sampler && sampler->wrapS == GL_CLAMP_TO_EDGE && sampler->wrapT == GL_CLAMP_TO_EDGE &&
                                std::fabs(tu) < 1e6f && std::fabs(tv) < 1e6f && std::fabs(tuStep) < 1e4f &&
                                std::fabs(tvStep) < 1e4f;
        // The limits on position and step keep the 64-bit conversion in range, and a NaN fails
        // them. Whatever is not fixedPoint, such as a repeating texture, goes through
        // Sampler::sample() below.
        const bool fastNearest = fixedPoint && !sampler->linear;
        int64_t fu = 0, fv = 0, fuStep = 0, fvStep = 0;
        if (fixedPoint) {
            // Rounded down, so that the later >> 16 yields the texel below for negative positions
            // as well.
            fu = static_cast<int64_t>(std::floor(double(tu) * 65536.0));
            fv = static_cast<int64_t>(std::floor(double(tv) * 65536.0));
            fuStep = static_cast<int64_t>(std::llround(double(tuStep) * 65536.0));
            fvStep = static_cast<int64_t>(std::llround(double(tvStep) * 65536.0));
        }
        // The common case, a plain sprite: a grey vertex colour (white at some opacity), texels
        // read directly, premultiplied blend. The four channels are worked on at once, 16 bits
        // each in one 64-bit word; everything the loop reads is a local, so the byte stores
        // cannot alias it.
        // The same sprite scaled or turned: the linear filter in 8-bit weights, four channels at once.
        if (flat && fixedPoint && sampler->linear && !mask && !stencil && mode == BlendMode::PREMULTIPLIED &&
            colour[0] == colour[1] && colour[1] == colour[2] && colour[2] == colour[3]) {
            const unsigned char* texels = sampler->texels;
            const int64_t tw = sampler->w, th = sampler->h;
            const uint64_t grey = static_cast<uint64_t>(colour[0]);
            unsigned char* d = pixels + (rowStart + static_cast<size_t>(from)) * 4;
            for (int x = from; x <= to; ++x, d += 4, fu += fuStep, fv += fvStep) {
                // 32768 is half a texel in 16.16, the shift to texel centres that bilinearTexel()
                // expects to have been made.
                const uint32_t texel = bilinearTexel(texels, tw, th, fu - 32768, fv - 32768);
                blendPixelPremultiplied(d, reinterpret_cast<const unsigned char*>(&texel), grey);
            }
            return;
        }
        if (flat && fastNearest && !mask && !stencil && mode == BlendMode::PREMULTIPLIED && colour[0] == colour[1] &&
            colour[1] == colour[2] && colour[2] == colour[3]) {
            const unsigned char* texels = sampler->texels;
            const int64_t tw = sampler->w, th = sampler->h;
            const uint64_t grey = static_cast<uint64_t>(colour[0]);
            unsigned char* d = pixels + (rowStart + static_cast<size_t>(from)) * 4;
            int x = from;
            // One texel per pixel along a texture row: runs of texels straight from the row.
            const int64_t firstX = fu >> 16, lastX = (fu + fuStep * (to - from)) >> 16, rowY = fv >> 16;
            // Testing the two ends is enough, since the step is exactly one texel; no texel in
            // between needs a clamp. From x = 10 to 19 with fu at 3.5 texels, firstX is 3 and
            // lastX is 12, ten texels in a row.
            if (fuStep == 65536 && fvStep == 0 && firstX >= 0 && lastX < tw && rowY >= 0 && rowY < th) {
                const int n = to - from + 1;
                blendRunPremultiplied(d, texels + (rowY * tw + firstX) * 4, n, static_cast<int>(grey));
                return;
            }
            for (; x <= to; ++x, d += 4, fu += fuStep, fv += fvStep) {
                const int64_t sx = std::clamp<int64_t>(fu >> 16, 0, tw - 1);
                const int64_t sy = std::clamp<int64_t>(fv >> 16, 0, th - 1);
                blendPixelPremultiplied(d, texels + (sy * tw + sx) * 4, grey);
            }
            return;
        }
        for (int x = from; x <= to; ++x) {
            const size_t i = rowStart + static_cast<size_t>(x);
            if (mask && !mask[i]) {
                // A clipped pixel still advances every interpolated value; otherwise the colours
                // and texels after a hole in the mask would be shifted.
                if (!flat)
                    for (int k = 0; k < 4; ++k) c[k] += cStep[k];
                tu += tuStep;
                tv += tvStep;
                fu += fuStep;
                fv += fvStep;
                continue;
            }
            int src[4];
            if (flat) {
                for (int k = 0; k < 4; ++k) src[k] = colour[k];
            } else {
                for (int k = 0; k < 4; ++k) {
                    // Stepping in floats can drift slightly past the ends of the range, so the
                    // value is clamped before use as a byte.
                    src[k] = std::clamp(static_cast<int>(c[k] + 0.5f), 0, 255);
                    c[k] += cStep[k];
                }
            }
            if (sampler) {
                int tex[4];
                if (fastNearest) {
                    const int sx = static_cast<int>(std::clamp<int64_t>(fu >> 16, 0, sampler->w - 1));
                    const int sy = static_cast<int>(std::clamp<int64_t>(fv >> 16, 0, sampler->h - 1));
                    const unsigned char* t = sampler->texels + (static_cast<size_t>(sy) * static_cast<size_t>(sampler->w) + static_cast<size_t>(sx)) * 4;
                    for (int k = 0; k < 4; ++k) tex[k] = t[k];
                    fu += fuStep;
                    fv += fvStep;
                } else {
                    float f[4];
                    // tu and tv count texels, while sample() takes 0..1 coordinates and multiplies
                    // by the size again.
                    sampler->sample(tu / float(sampler->w), tv / float(sampler->h), f);
                    for (int k = 0; k < 4; ++k) tex[k] = static_cast<int>(f[k] * 255.f + 0.5f);
                }
                // The texture is multiplied by the vertex colour, alpha included; without a
                // sampler the vertex colour is used alone.
                for (int k = 0; k < 4; ++k) src[k] = mul255(src[k], tex[k]);
                tu += tuStep;
                tv += tvStep;
            }
            if (stencil) {
                // A threshold of 1 or more marks every covered pixel, whatever its alpha. With
                // 0.5, an alpha of 128 (0.502) marks and 127 (0.498) does not. Nothing is painted
                // in either case.
                if (alphaThreshold >= 1.f || float(src[3]) / 255.f > alphaThreshold) stencil[i] = 1;
                continue;
            }
            unsigned char* d = pixels + i * 4;
            switch (mode) {
                case BlendMode::PREMULTIPLIED: {
                    const int keep = 255 - src[3];
                    for (int k = 0; k < 4; ++k) d[k] = static_cast<unsigned char>(std::min(255, src[k] + mul255(d[k], keep)));
                    break;
                }
                case BlendMode::STRAIGHT: {
                    // Alpha goes through the same formula as colour, so it is multiplied by
                    // itself: alpha 128 over an opaque pixel gives 64 + 127 = 191.
                    const int keep = 255 - src[3];
                    for (int k = 0; k < 4; ++k)
                        d[k] = static_cast<unsigned char>(std::min(255, mul255(src[k], src[3]) + mul255(d[k], keep)));
                    break;
                }
                case BlendMode::ADDITIVE:
                    for (int k = 0; k < 4; ++k) d[k] = static_cast<unsigned char>(std::min(255, mul255(src[k], src[3]) + d[k]));
                    break;
                case BlendMode::OPAQUE:
                    for (int k = 0; k < 4; ++k) d[k] = static_cast<unsigned char>(src[k]);
                    break;
                case BlendMode::GENERAL: {
                    // Both colours are copied before any channel is written, because factors such
                    // as GL_DST_ALPHA must see the old pixel for all four channels.
                    float sf[4], df[4];
                    for (int k = 0; k < 4; ++k) {
                        sf[k] = src[k] / 255.f;
                        df[k] = d[k] / 255.f;
                    }
                    for (int k = 0; k < 4; ++k)
                        d[k] = toByte(sf[k] * factor(blend.src, sf, df, k) + df[k] * factor(blend.dst, sf, df, k));
                    break;
                }
            }
        }
    }
};

}  // namespace

// The buffer must hold width x height x 4 bytes and stay valid while it is drawn into. A null one
// sets the size to 0, which makes clear() and drawTriangles() do nothing. The clips go because
// their masks have the old target's size.
void SoftwareRasterizer::setTarget(unsigned char* pixels, int width, int height) {
    _pixels = pixels;
    _width = pixels ? std::max(0, width) : 0;
    _height = pixels ? std::max(0, height) : 0;
    _clips.clear();
}

// Applied after the model-view matrix as position x scale + offset. A scaleY of -1 with an offsetY
// of 100 turns y = 30 into row position 70.
void SoftwareRasterizer::setViewTransform(float scaleX, float scaleY, float offsetX, float offsetY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    _offsetX = offsetX;
    _offsetY = offsetY;
}

// Fills the whole target and ignores the clipping masks.
void SoftwareRasterizer::clear(const Color4F& c) {
    const unsigned char rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    const size_t n = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < 4; ++k) _pixels[i * 4 + k] = rgba[k];
}

void SoftwareRasterizer::beginStencil(bool inverted, float alphaThreshold) {
    if (!_pixels) return;
    Clip c;
    // The shape starts with nothing marked, so a stencil that draws nothing hides all content, or
    // shows all of it when inverted.
    c.shape.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    c.inverted = inverted;
    c.alphaThreshold = alphaThreshold;
    _clips.push_back(std::move(c));
}

void SoftwareRasterizer::beginClippedContent() {
    // Acts only on a level still drawing its shape, so a second call leaves the finished mask
    // alone.
    if (_clips.empty() || !_clips.back().drawingShape) return;
    Clip& c = _clips.back();
    // The outer mask is merged in here, so drawing tests just the top mask however deep the
    // nesting. The outer mask already includes the levels outside it.
    const Clip* parent = _clips.size() > 1 && !_clips[_clips.size() - 2].drawingShape ? &_clips[_clips.size() - 2] : nullptr;
    c.mask.resize(c.shape.size());
    for (size_t i = 0; i < c.shape.size(); ++i) {
        // Inversion applies to this level's own shape only. An unmarked pixel counts as inside an
        // inverted clip, yet stays hidden where the outer mask is 0.
        const bool in = c.inverted ? c.shape[i] == 0 : c.shape[i] != 0;
        c.mask[i] = (in && (!parent || parent->mask[i])) ? 1 : 0;
    }
    c.shape.clear();
    c.shape.shrink_to_fit();
    c.drawingShape = false;
}

void SoftwareRasterizer::endStencil() {
    // The level below still has its own mask, so its clipping applies again at once.
    if (!_clips.empty()) _clips.pop_back();
}

void SoftwareRasterizer::resetClipping() { _clips.clear(); }

void SoftwareRasterizer::drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices,
                                       int indexCount, const Mat4& mv, Texture2D* texture, const BlendFunc& blend,
                                       const Texture2D* self) {
    if (!_pixels || !verts || !indices || vertCount <= 0 || _width <= 0 || _height <= 0) return;

    Sampler sampler;
    // A texture that is also the target is not read while it is being written. In that case, or
    // when its pixels are fewer than its size calls for, the triangles are painted in their vertex
    // colours.
    const bool sampled = texture && texture != self && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0 &&
                         texture->getPixels().size() >= static_cast<size_t>(texture->getPixelsWide()) *
                                                            static_cast<size_t>(texture->getPixelsHigh()) * 4;
    if (sampled) {
        sampler.texels = texture->getPixels().data();
        sampler.w = texture->getPixelsWide();
        sampler.h = texture->getPixelsHigh();
        sampler.wrapS = texture->getTexParameters().wrapS;
        sampler.wrapT = texture->getTexParameters().wrapT;
        const Color4F& b = texture->getBorderColor();
        const float bc[4] = {b.r, b.g, b.b, b.a};
        for (int k = 0; k < 4; ++k) sampler.border[k] = std::clamp(bc[k], 0.f, 1.f);
    }

    // Where the pixels may be written (or, for a stencil, marked).
    Clip* stencil = nullptr;
    const uint8_t* mask = nullptr;
    if (!_clips.empty()) {
        Clip& top = _clips.back();
        // While a shape is being drawn, its marks are confined to the outer mask, if there is one;
        // content is confined to the finished mask of its own level.
        if (top.drawingShape) {
            stencil = &top;
            if (_clips.size() > 1 && !_clips[_clips.size() - 2].drawingShape) mask = _clips[_clips.size() - 2].mask.data();
        } else {
            mask = top.mask.data();
        }
    }
    Span span;
    span.mode = blendModeOf(blend);
    span.blend = blend;
    span.sampler = sampled ? &sampler : nullptr;
    span.mask = mask;
    span.stencil = stencil ? stencil->shape.data() : nullptr;
    span.alphaThreshold = stencil ? stencil->alphaThreshold : 1.f;

    // One or two indices left over at the end are ignored.
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const V3F_C4B_T2F* v[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const int i = indices[t + k];
            // A triangle that names a vertex outside the array is dropped whole; the others are
            // still drawn.
            if (i >= vertCount) ok = false;
            v[k] = ok ? &verts[i] : nullptr;
        }
        if (!ok) continue;
        FixedPoint p[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3 w = mv.transformPoint(v[k]->vertices);
            const float x = w.x * _scaleX + _offsetX, y = w.y * _scaleY + _offsetY;
            // Written as negated comparisons so that NaN is rejected as well. The limit of 2^22
            // pixels is 2^30 units: differences stay below 2^31 and their products below 2^62,
            // which fits the 64-bit edge values.
            if (!(std::fabs(x) < kMaxCoord) || !(std::fabs(y) < kMaxCoord)) ok = false;
            if (!ok) break;
            p[k] = {static_cast<int64_t>(std::lround(x * float(kSub))), static_cast<int64_t>(std::lround(y * float(kSub)))};
        }
        if (!ok) continue;
        int64_t area = edge(p[0], p[1], p[2].x, p[2].y);
        // A triangle without area covers nothing and would make invArea a division by zero.
        if (area == 0) continue;
        // Both windings are drawn. Swapping two corners makes the area positive, as the inside
        // test requires, and the vertices are swapped along so that each keeps its colour and
        // texture position.
        if (area < 0) {
            std::swap(p[1], p[2]);
            std::swap(v[1], v[2]);
            area = -area;
        }
        const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
        const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
        // The bounding box is cut to the target here, so the rows and runs below cannot leave the
        // buffer.
        const int x0 = static_cast<int>(std::max<int64_t>(0, minX >> kSubBits));
        const int x1 = static_cast<int>(std::min<int64_t>(_width - 1, maxX >> kSubBits));
        const int y0 = static_cast<int>(std::max<int64_t>(0, minY >> kSubBits));
        const int y1 = static_cast<int>(std::min<int64_t>(_height - 1, maxY >> kSubBits));
        if (x0 > x1 || y0 > y1) continue;

        // Edge k is opposite vertex k, so its value over the area is vertex k's weight. Values
        // carry a bias so that "inside" is always value >= 0 (the edge rule).
        const FixedPoint* ea[3] = {&p[1], &p[2], &p[0]};
        const FixedPoint* eb[3] = {&p[2], &p[0], &p[1]};
        int64_t bias[3], stepX[3], stepY[3], row[3];
        const int64_t cx0 = int64_t(x0) * kSub + kSub / 2, cy0 = int64_t(y0) * kSub + kSub / 2;
        for (int k = 0; k < 3; ++k) {
            // An edge value of exactly 0 becomes -1, outside, when this triangle does not own the
            // edge. Values are integers, so one of 1 or more remains inside.
            bias[k] = ownsEdge(*ea[k], *eb[k]) ? 0 : -1;
            // Moving one pixel changes the edge function by a constant, its slope times 256 units,
            // so later values need additions only.
            stepX[k] = -(eb[k]->y - ea[k]->y) * kSub;
            stepY[k] = (eb[k]->x - ea[k]->x) * kSub;
            row[k] = edge(*ea[k], *eb[k], cx0, cy0) + bias[k];
        }

        // Attributes as planes over the pixels: value at (x0, y0) and steps per pixel and row.
        const double invArea = 1.0 / double(area);
        auto plane = [&](float a0, float a1, float a2, Plane& out) {
            const float a[3] = {a0, a1, a2};
            double at = 0, dx = 0, dy = 0;
            for (int k = 0; k < 3; ++k) {
                // The bias is removed again, since it belongs to the coverage test and would skew
                // the weights. The three true weights add up to the area, so dividing by it gives
                // a weighted mean of the corner values.
                at += double(row[k] - bias[k]) * a[k];
                dx += double(stepX[k]) * a[k];
                dy += double(stepY[k]) * a[k];
            }
            out = {at * invArea, dx * invArea, dy * invArea};
        };
        // Equal corner colours allow the faster loops in Span::run() and need no planes.
        span.flat = v[0]->colors == v[1]->colors && v[0]->colors == v[2]->colors;
        if (span.flat) {
            span.colour[0] = v[0]->colors.r;
            span.colour[1] = v[0]->colors.g;
            span.colour[2] = v[0]->colors.b;
            span.colour[3] = v[0]->colors.a;
        } else {
            plane(v[0]->colors.r, v[1]->colors.r, v[2]->colors.r, span.rgba[0]);
            plane(v[0]->colors.g, v[1]->colors.g, v[2]->colors.g, span.rgba[1]);
            plane(v[0]->colors.b, v[1]->colors.b, v[2]->colors.b, span.rgba[2]);
            plane(v[0]->colors.a, v[1]->colors.a, v[2]->colors.a, span.rgba[3]);
        }
        if (sampled) {
            const float tw = float(sampler.w), th = float(sampler.h);
            // Scaled by the texture size, so the planes count texels and their steps are texels
            // per pixel.
            plane(v[0]->texCoords.u * tw, v[1]->texCoords.u * tw, v[2]->texCoords.u * tw, span.u);
            plane(v[0]->texCoords.v * th, v[1]->texCoords.v * th, v[2]->texCoords.v * th, span.v);
            // Minified (more than one texel per pixel) takes the min filter, else the mag filter.
            const double texelsPerPixel = std::fabs(span.u.dx * span.v.dy - span.u.dy * span.v.dx);
            const Texture2D::TexParams& params = texture->getTexParameters();
            // texelsPerPixel is the texture area under one pixel: steps of 2 both ways give 4 and
            // take the min filter, steps of 0.5 give 0.25 and take the mag filter. The span reads
            // this sampler through a pointer, so the choice has to be made before its rows run.
            sampler.linear = isLinear(texelsPerPixel > 1.0 ? params.minFilter : params.magFilter);
            // One texel per pixel, axis-aligned, pixel centres on texel centres: the linear filter
            // gives the nearest texel exactly, so it is read directly.
            if (sampler.linear && aligned(span.u, span.v)) sampler.linear = false;
        }

        // The edge values move down a row by exact integer additions, so tall triangles gather no
        // error.
        for (int y = y0; y <= y1; ++y, row[0] += stepY[0], row[1] += stepY[1], row[2] += stepY[2]) {
            // The pixels of the row inside all three edges.
            long from = x0, to = x1;
            for (int k = 0; k < 3 && from <= to; ++k) {
                if (stepX[k] > 0) {
                    // The value rises along the row, so the run starts at the first pixel where it
                    // reaches 0, a division rounded up. From -10 with step 4, (10 + 3) / 4 = 3,
                    // and the value there is 2.
                    if (row[k] < 0) from = std::max<long>(from, x0 + long((-row[k] + stepX[k] - 1) / stepX[k]));
                } else if (stepX[k] < 0) {
                    // A falling value that starts negative never recovers, so the row is empty.
                    // Otherwise the last pixel comes from a division rounded down: 10 with step -4
                    // allows 2 more pixels, where the value is 2.
                    if (row[k] < 0) from = to + 1;
                    else to = std::min<long>(to, x0 + long(row[k] / -stepX[k]));
                } else if (row[k] < 0) {
                    // The edge runs along the row, so its value is the same for every pixel and a
                    // negative one excludes them all.
                    from = to + 1;
                }
            }
            if (from > to) continue;
            // The offsets are taken from (x0, y0), where the planes have their starting value, not
            // from the start of the run.
            span.run(_pixels, _width, y, int(from), int(to), double(from - x0), double(y - y0));
        }
    }
}

}  // namespace engine
