/*
 * Turns attachment geometry into world positions. A region works in two stages: updateOffset()
 * bakes size, trim, rotation and position into four corners in bone space, and
 * computeWorldVertices() then only applies the bone's matrix. Polygons go straight from stored
 * vertices to world space, through the slot's bone or a weighted mix of bones. Bone world
 * transforms must be up to date first.
 */
#include <cmath>

#include "spine/Bone.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/VertexAttachment.h"

namespace spine {

// Must run again after a change to size, scale, rotation, position or trim, since the corners are
// cached. For example, width 100, original width 200, region width 120, offset 20 and scale 1 give
// sx 0.5, x1 = -50 + 10 = -40 and x2 = -40 + 60 = 20.
void RegionAttachment::updateOffset() {
    // A zero original size would divide by zero; a factor of 0 collapses the quad instead.
    const float sx = _regionOriginalWidth != 0 ? _width / _regionOriginalWidth * _scaleX : 0;
    const float sy = _regionOriginalHeight != 0 ? _height / _regionOriginalHeight * _scaleY : 0;
    const float x1 = -_width / 2 * _scaleX + _regionOffsetX * sx;
    const float y1 = -_height / 2 * _scaleY + _regionOffsetY * sy;
    const float x2 = x1 + _regionWidth * sx;
    const float y2 = y1 + _regionHeight * sy;
    const float r = _rotation * 3.14159265358979323846f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    auto put = [&](int i, float px, float py) {
        // Rotation comes before the shift by _x and _y, so the image turns about its own centre,
        // not the bone's origin.
        _offset[i] = px * cs - py * sn + _x;
        _offset[i + 1] = px * sn + py * cs + _y;
    };
    put(BLX, x1, y1);
    put(ULX, x1, y2);
    put(URX, x2, y2);
    put(BRX, x2, y1);
}

void RegionAttachment::setUVs(float u, float v, float u2, float v2, bool rotate) {
    // The rotated case moves each texture corner one place round the quad: (u, v) belongs to the
    // upper right corner instead of the upper left. This undoes the quarter turn on the page.
    if (rotate) {
        _uvs[ULX] = u, _uvs[ULY] = v2;
        _uvs[URX] = u, _uvs[URY] = v;
        _uvs[BRX] = u2, _uvs[BRY] = v;
        _uvs[BLX] = u2, _uvs[BLY] = v2;
    } else {
        _uvs[BLX] = u, _uvs[BLY] = v2;
        _uvs[ULX] = u, _uvs[ULY] = v;
        _uvs[URX] = u2, _uvs[URY] = v;
        _uvs[BRX] = u2, _uvs[BRY] = v2;
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const {
    const float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
    const float wx = bone.getWorldX(), wy = bone.getWorldY();
    for (int i = 0; i < 8; i += 2) {
        const float ox = _offset[i], oy = _offset[i + 1];
        out[i] = ox * a + oy * b + wx;
        out[i + 1] = ox * c + oy * d + wy;
    }
}

void VertexAttachment::computeWorldVertices(const Slot& slot, std::vector<float>& out) const {
    // Sized and zeroed up front, so entries the loops below do not reach read as 0.
    out.assign(_worldVerticesLength, 0.0f);
    if (_bones.empty()) {
        const Bone& bone = slot.getBone();
        const float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
        const float wx = bone.getWorldX(), wy = bone.getWorldY();
        for (size_t i = 0; i + 1 < _worldVerticesLength && i + 1 < _vertices.size(); i += 2) {
            const float vx = _vertices[i], vy = _vertices[i + 1];
            out[i] = vx * a + vy * b + wx;
            out[i + 1] = vx * c + vy * d + wy;
        }
        return;
    }
    // Weighted: the reader has checked that counts and indices are in range.
    const auto& bones = slot.getSkeleton().getBones();
    // Two cursors advance separately: v walks _bones, where each vertex has a bone count followed
    // by that many indices, and b walks _vertices in triples of x, y and weight. A vertex with
    // bones {2, 0, 3} uses three ints and six floats.
    size_t v = 0, b = 0;
    for (size_t w = 0; w + 1 < _worldVerticesLength && v < _bones.size(); w += 2) {
        float x = 0, y = 0;
        const int n = _bones[v++];
        for (int k = 0; k < n && v < _bones.size() && b + 2 < _vertices.size(); ++k, b += 3) {
            const int index = _bones[v++];
            // Skipping still runs the loop's b += 3, so later weights stay paired with their
            // bones.
            if (index < 0 || size_t(index) >= bones.size()) continue;
            const Bone& bone = *bones[size_t(index)];
            const float vx = _vertices[b], vy = _vertices[b + 1], weight = _vertices[b + 2];
            x += (vx * bone.getA() + vy * bone.getB() + bone.getWorldX()) * weight;
            y += (vx * bone.getC() + vy * bone.getD() + bone.getWorldY()) * weight;
        }
        out[w] = x;
        out[w + 1] = y;
    }
}

}  // namespace spine
