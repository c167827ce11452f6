#include "spine/SkeletonClipping.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "spine/ClippingAttachment.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"

namespace spine {

namespace {

float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Twice the signed area; positive for counter-clockwise points.
float signedArea(const std::vector<float>& p) {
    float a = 0;
    const size_t n = p.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) a += p[j * 2] * p[i * 2 + 1] - p[i * 2] * p[j * 2 + 1];
    return a;
}

bool insideTriangle(float px, float py, const float* t) {
    return cross(t[0], t[1], t[2], t[3], px, py) >= 0 && cross(t[2], t[3], t[4], t[5], px, py) >= 0 &&
           cross(t[4], t[5], t[0], t[1], px, py) >= 0;
}

// Polygons above this size are split as a fan from their first point (exact
// for convex ones): ear clipping costs the cube of the size at worst.
constexpr size_t kEarClippingLimit = 128;

// Ear clipping of a simple counter-clockwise polygon into triangles.
void triangulate(const std::vector<float>& p, std::vector<float>& out) {
    out.clear();
    if (p.size() / 2 > kEarClippingLimit) {
        for (size_t i = 1; i + 1 < p.size() / 2; ++i) {
            const float t[6] = {p[0], p[1], p[i * 2], p[i * 2 + 1], p[i * 2 + 2], p[i * 2 + 3]};
            if (cross(t[0], t[1], t[2], t[3], t[4], t[5]) > 0) out.insert(out.end(), t, t + 6);
        }
        return;
    }
    std::vector<size_t> idx(p.size() / 2);
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const size_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            const float t[6] = {p[a * 2], p[a * 2 + 1], p[b * 2], p[b * 2 + 1], p[c * 2], p[c * 2 + 1]};
            const float turn = cross(t[0], t[1], t[2], t[3], t[4], t[5]);
            if (turn < 0) continue;  // reflex corner
            bool ear = true;
            if (turn > 0)
                for (size_t k : idx) {
                    if (k == a || k == b || k == c) continue;
                    if (insideTriangle(p[k * 2], p[k * 2 + 1], t)) {
                        ear = false;
                        break;
                    }
                }
            if (!ear) continue;
            if (turn > 0) out.insert(out.end(), t, t + 6);  // a flat corner is dropped without a triangle
            idx.erase(idx.begin() + long(i));
            cut = true;
            break;
        }
        if (!cut) break;  // not a simple polygon: keep what was found
    }
    if (idx.size() == 3) {
        const size_t a = idx[0], b = idx[1], c = idx[2];
        const float t[6] = {p[a * 2], p[a * 2 + 1], p[b * 2], p[b * 2 + 1], p[c * 2], p[c * 2 + 1]};
        if (cross(t[0], t[1], t[2], t[3], t[4], t[5]) > 0) out.insert(out.end(), t, t + 6);
    }
}

using Vertex = SkeletonClipping::Vertex;

// A convex polygon cut from a quad by at most three edges: 7 points at most.
struct Poly {
    Vertex p[8];
    size_t n = 0;
};

// Keeps the part of a convex polygon on the left of the edge a -> b.
void clipByEdge(const Poly& in, float ax, float ay, float bx, float by, Poly& out) {
    out.n = 0;
    for (size_t i = 0; i < in.n; ++i) {
        const Vertex& p = in.p[i];
        const Vertex& q = in.p[(i + 1) % in.n];
        const float dp = cross(ax, ay, bx, by, p.x, p.y), dq = cross(ax, ay, bx, by, q.x, q.y);
        if (dp >= 0 && out.n < 8) out.p[out.n++] = p;
        if ((dp >= 0) != (dq >= 0) && out.n < 8) {
            const float t = dp / (dp - dq);
            out.p[out.n++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t,
                              p.v + (q.v - p.v) * t};
        }
    }
}

}  // namespace

void SkeletonClipping::clipStart(const Slot& slot, const ClippingAttachment& clip) {
    if (_active) return;  // one clipping at a time
    clip.computeWorldVertices(slot, _polygon);
    if (_polygon.size() < 6) return;
    for (float v : _polygon)
        if (!std::isfinite(v)) return;
    if (signedArea(_polygon) < 0) {
        // Make it counter-clockwise.
        const size_t n = _polygon.size() / 2;
        for (size_t i = 0; i < n / 2; ++i) {
            std::swap(_polygon[i * 2], _polygon[(n - 1 - i) * 2]);
            std::swap(_polygon[i * 2 + 1], _polygon[(n - 1 - i) * 2 + 1]);
        }
    }
    // The polygon usually stands still: keep its triangles while it does.
    if (_polygon != _triangulated) {
        triangulate(_polygon, _triangles);
        _triangulated = _polygon;
    }
    _active = true;
    _endSlot = clip.getEndSlot();
}

void SkeletonClipping::clipEnd(const Slot& slot) {
    if (_active && _endSlot == &slot.getData()) clipEnd();
}

void SkeletonClipping::clipEnd() {
    _active = false;
    _endSlot = nullptr;
}

bool SkeletonClipping::clipQuad(const float* world, const float* uvs, std::vector<Vertex>& vertices,
                                std::vector<unsigned short>& indices) const {
    vertices.clear();
    indices.clear();
    if (!_active) return false;
    // Corners in order bottom-left, upper-left, upper-right, bottom-right; made
    // counter-clockwise whatever the bone's transform did to them.
    Poly quad, a, b;
    quad.n = 4;
    for (int i = 0; i < 4; ++i) quad.p[i] = {world[i * 2], world[i * 2 + 1], uvs[i * 2], uvs[i * 2 + 1]};
    if (cross(quad.p[0].x, quad.p[0].y, quad.p[1].x, quad.p[1].y, quad.p[2].x, quad.p[2].y) < 0)
        std::swap(quad.p[1], quad.p[3]);
    float qx1 = quad.p[0].x, qx2 = qx1, qy1 = quad.p[0].y, qy2 = qy1;
    for (size_t i = 1; i < 4; ++i) {
        qx1 = std::min(qx1, quad.p[i].x), qx2 = std::max(qx2, quad.p[i].x);
        qy1 = std::min(qy1, quad.p[i].y), qy2 = std::max(qy2, quad.p[i].y);
    }
    for (size_t t = 0; t + 5 < _triangles.size(); t += 6) {
        const float* tri = &_triangles[t];
        if (std::max({tri[0], tri[2], tri[4]}) < qx1 || std::min({tri[0], tri[2], tri[4]}) > qx2 ||
            std::max({tri[1], tri[3], tri[5]}) < qy1 || std::min({tri[1], tri[3], tri[5]}) > qy2)
            continue;  // the boxes do not meet
        bool inside = true;
        for (size_t i = 0; i < 4 && inside; ++i) inside = insideTriangle(quad.p[i].x, quad.p[i].y, tri);
        if (inside) {
            a = quad;
        } else {
            clipByEdge(quad, tri[0], tri[1], tri[2], tri[3], a);
            clipByEdge(a, tri[2], tri[3], tri[4], tri[5], b);
            clipByEdge(b, tri[4], tri[5], tri[0], tri[1], a);
        }
        if (a.n < 3 || vertices.size() + a.n > 60000) continue;
        const auto first = static_cast<unsigned short>(vertices.size());
        vertices.insert(vertices.end(), a.p, a.p + a.n);
        for (size_t k = 1; k + 1 < a.n; ++k) {
            indices.push_back(first);
            indices.push_back(static_cast<unsigned short>(first + k));
            indices.push_back(static_cast<unsigned short>(first + k + 1));
        }
    }
    return !indices.empty();
}

}  // namespace spine
