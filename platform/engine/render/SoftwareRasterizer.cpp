#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GLConstants.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Vertices are snapped to 1/256 of a pixel, so the edge tests are exact integers and two
// triangles sharing an edge never both paint (nor both miss) a pixel on it.
constexpr int kSubBits = 8;
constexpr int64_t kSub = int64_t{1} << kSubBits;
// Beyond this many pixels from the origin a vertex would overflow the fixed-point edge products.
constexpr float kMaxCoord = float(1 << 22);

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
        if (m < 0) m += size;
        if (mode == GL_MIRRORED_REPEAT && ((i < 0 ? -i - 1 : i) / size) % 2 == 1) m = size - 1 - m;
        return static_cast<int>(m);
    }
    return static_cast<int>(std::clamp<long>(i, 0, size - 1));
}

long floorToLong(float t) {
    if (!std::isfinite(t)) return 0;
    return static_cast<long>(std::floor(std::clamp(t, -1e9f, 1e9f)));
}

struct Sampler {
    const unsigned char* texels = nullptr;
    int w = 0, h = 0;
    GLuint wrapS = GL_CLAMP_TO_EDGE, wrapT = GL_CLAMP_TO_EDGE;
    bool linear = false;
    float border[4] = {0, 0, 0, 0};

    void texel(int x, int y, float* out) const {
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

bool isLinear(GLuint filter) {
    return filter == GL_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_NEAREST;
}

enum class BlendMode { PREMULTIPLIED, STRAIGHT, ADDITIVE, OPAQUE, GENERAL };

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
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixels exactly on an edge belong to the triangle on its left or top side only.
inline bool ownsEdge(const FixedPoint& a, const FixedPoint& b) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0 || (dy == 0 && dx < 0);
}

}  // namespace

void SoftwareRasterizer::setTarget(unsigned char* pixels, int width, int height) {
    _pixels = pixels;
    _width = pixels ? std::max(0, width) : 0;
    _height = pixels ? std::max(0, height) : 0;
    _clips.clear();
}

void SoftwareRasterizer::setViewTransform(float scaleX, float scaleY, float offsetX, float offsetY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    _offsetX = offsetX;
    _offsetY = offsetY;
}

void SoftwareRasterizer::clear(const Color4F& c) {
    const unsigned char rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    const size_t n = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < 4; ++k) _pixels[i * 4 + k] = rgba[k];
}

void SoftwareRasterizer::beginStencil(bool inverted, float alphaThreshold) {
    if (!_pixels) return;
    Clip c;
    c.shape.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    c.inverted = inverted;
    c.alphaThreshold = alphaThreshold;
    _clips.push_back(std::move(c));
}

void SoftwareRasterizer::beginClippedContent() {
    if (_clips.empty() || !_clips.back().drawingShape) return;
    Clip& c = _clips.back();
    const Clip* parent = _clips.size() > 1 && !_clips[_clips.size() - 2].drawingShape ? &_clips[_clips.size() - 2] : nullptr;
    c.mask.resize(c.shape.size());
    for (size_t i = 0; i < c.shape.size(); ++i) {
        const bool in = c.inverted ? c.shape[i] == 0 : c.shape[i] != 0;
        c.mask[i] = (in && (!parent || parent->mask[i])) ? 1 : 0;
    }
    c.shape.clear();
    c.shape.shrink_to_fit();
    c.drawingShape = false;
}

void SoftwareRasterizer::endStencil() {
    if (!_clips.empty()) _clips.pop_back();
}

void SoftwareRasterizer::resetClipping() { _clips.clear(); }

void SoftwareRasterizer::drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices,
                                       int indexCount, const Mat4& mv, Texture2D* texture, const BlendFunc& blend,
                                       const Texture2D* self) {
    if (!_pixels || !verts || !indices || vertCount <= 0 || _width <= 0 || _height <= 0) return;

    Sampler sampler;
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
        if (top.drawingShape) {
            stencil = &top;
            if (_clips.size() > 1 && !_clips[_clips.size() - 2].drawingShape) mask = _clips[_clips.size() - 2].mask.data();
        } else {
            mask = top.mask.data();
        }
    }
    const BlendMode mode = blendModeOf(blend);

    for (int t = 0; t + 2 < indexCount; t += 3) {
        const V3F_C4B_T2F* v[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const int i = indices[t + k];
            if (i >= vertCount) ok = false;
            v[k] = ok ? &verts[i] : nullptr;
        }
        if (!ok) continue;
        FixedPoint p[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3 w = mv.transformPoint(v[k]->vertices);
            const float x = w.x * _scaleX + _offsetX, y = w.y * _scaleY + _offsetY;
            if (!(std::fabs(x) < kMaxCoord) || !(std::fabs(y) < kMaxCoord)) ok = false;
            if (!ok) break;
            p[k] = {static_cast<int64_t>(std::lround(x * float(kSub))), static_cast<int64_t>(std::lround(y * float(kSub)))};
        }
        if (!ok) continue;
        int64_t area = edge(p[0], p[1], p[2].x, p[2].y);
        if (area == 0) continue;
        if (area < 0) {
            std::swap(p[1], p[2]);
            std::swap(v[1], v[2]);
            area = -area;
        }
        const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
        const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
        const int x0 = static_cast<int>(std::max<int64_t>(0, minX >> kSubBits));
        const int x1 = static_cast<int>(std::min<int64_t>(_width - 1, maxX >> kSubBits));
        const int y0 = static_cast<int>(std::max<int64_t>(0, minY >> kSubBits));
        const int y1 = static_cast<int>(std::min<int64_t>(_height - 1, maxY >> kSubBits));
        if (x0 > x1 || y0 > y1) continue;

        // Edge k is opposite vertex k, so its value over the area is vertex k's weight.
        const FixedPoint* ea[3] = {&p[1], &p[2], &p[0]};
        const FixedPoint* eb[3] = {&p[2], &p[0], &p[1]};
        int64_t bias[3], stepX[3], stepY[3], row[3];
        const int64_t cx0 = int64_t(x0) * kSub + kSub / 2, cy0 = int64_t(y0) * kSub + kSub / 2;
        for (int k = 0; k < 3; ++k) {
            bias[k] = ownsEdge(*ea[k], *eb[k]) ? 0 : -1;
            stepX[k] = -(eb[k]->y - ea[k]->y) * kSub;
            stepY[k] = (eb[k]->x - ea[k]->x) * kSub;
            row[k] = edge(*ea[k], *eb[k], cx0, cy0) + bias[k];
        }
        const float invArea = 1.f / float(area);

        // Constant vertex colour (a plain sprite) skips the interpolation.
        const bool flat = v[0]->colors == v[1]->colors && v[0]->colors == v[2]->colors;
        float col[3][4];
        for (int k = 0; k < 3; ++k) {
            col[k][0] = v[k]->colors.r / 255.f;
            col[k][1] = v[k]->colors.g / 255.f;
            col[k][2] = v[k]->colors.b / 255.f;
            col[k][3] = v[k]->colors.a / 255.f;
        }
        if (sampled) {
            // Minified (more than one texel per pixel) takes the min filter, else the mag filter.
            const float du1 = (v[1]->texCoords.u - v[0]->texCoords.u) * float(sampler.w);
            const float dv1 = (v[1]->texCoords.v - v[0]->texCoords.v) * float(sampler.h);
            const float du2 = (v[2]->texCoords.u - v[0]->texCoords.u) * float(sampler.w);
            const float dv2 = (v[2]->texCoords.v - v[0]->texCoords.v) * float(sampler.h);
            const float texelArea = std::fabs(du1 * dv2 - du2 * dv1);
            const float pixelArea = float(area) / float(kSub * kSub);
            const Texture2D::TexParams& params = texture->getTexParameters();
            sampler.linear = isLinear(texelArea > pixelArea ? params.minFilter : params.magFilter);
        }

        for (int y = y0; y <= y1; ++y) {
            int64_t e0 = row[0], e1 = row[1], e2 = row[2];
            unsigned char* dstRow = _pixels + static_cast<size_t>(y) * static_cast<size_t>(_width) * 4;
            const size_t maskRow = static_cast<size_t>(y) * static_cast<size_t>(_width);
            for (int x = x0; x <= x1; ++x, e0 += stepX[0], e1 += stepX[1], e2 += stepX[2]) {
                if ((e0 | e1 | e2) < 0) continue;
                const size_t mi = maskRow + static_cast<size_t>(x);
                if (mask && !mask[mi]) continue;
                const float w0 = float(e0 - bias[0]) * invArea, w1 = float(e1 - bias[1]) * invArea;
                const float w2 = 1.f - w0 - w1;
                float src[4];
                if (flat) {
                    for (int k = 0; k < 4; ++k) src[k] = col[0][k];
                } else {
                    for (int k = 0; k < 4; ++k) src[k] = w0 * col[0][k] + w1 * col[1][k] + w2 * col[2][k];
                }
                if (sampled) {
                    const float u = w0 * v[0]->texCoords.u + w1 * v[1]->texCoords.u + w2 * v[2]->texCoords.u;
                    const float tv = w0 * v[0]->texCoords.v + w1 * v[1]->texCoords.v + w2 * v[2]->texCoords.v;
                    float tex[4];
                    sampler.sample(u, tv, tex);
                    for (int k = 0; k < 4; ++k) src[k] *= tex[k];
                }
                if (stencil) {
                    if (stencil->alphaThreshold >= 1.f || src[3] > stencil->alphaThreshold) stencil->shape[mi] = 1;
                    continue;
                }
                unsigned char* d = dstRow + static_cast<size_t>(x) * 4;
                switch (mode) {
                    case BlendMode::PREMULTIPLIED: {
                        const float keep = 1.f - src[3];
                        for (int k = 0; k < 4; ++k) d[k] = toByte(src[k] + d[k] * (1.f / 255.f) * keep);
                        break;
                    }
                    case BlendMode::STRAIGHT: {
                        const float keep = 1.f - src[3];
                        for (int k = 0; k < 4; ++k) d[k] = toByte(src[k] * src[3] + d[k] * (1.f / 255.f) * keep);
                        break;
                    }
                    case BlendMode::ADDITIVE:
                        for (int k = 0; k < 4; ++k) d[k] = toByte(src[k] * src[3] + d[k] * (1.f / 255.f));
                        break;
                    case BlendMode::OPAQUE:
                        for (int k = 0; k < 4; ++k) d[k] = toByte(src[k]);
                        break;
                    case BlendMode::GENERAL: {
                        float dst[4];
                        for (int k = 0; k < 4; ++k) dst[k] = d[k] * (1.f / 255.f);
                        for (int k = 0; k < 4; ++k)
                            d[k] = toByte(src[k] * factor(blend.src, src, dst, k) + dst[k] * factor(blend.dst, src, dst, k));
                        break;
                    }
                }
            }
            for (int k = 0; k < 3; ++k) row[k] += stepY[k];
        }
    }
}

}  // namespace engine
