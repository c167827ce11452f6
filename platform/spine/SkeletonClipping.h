#pragma once

#include <vector>

namespace spine {

class ClippingAttachment;
class Slot;
class SlotData;

// Clips drawn geometry by the polygon of a clipping attachment, from its slot
// up to and including its end slot. The polygon (in world space) is split into
// triangles once per clip start; a quad is cut against each of them, so
// concave polygons clip correctly (up to 128 points; larger polygons are taken
// as convex). Polygons of fewer than three points clip nothing.
class SkeletonClipping {
public:
    // One output vertex: world position and texture coordinates.
    struct Vertex {
        float x, y, u, v;
    };

    void clipStart(const Slot& slot, const ClippingAttachment& clip);
    // Ends the clipping after its end slot.
    void clipEnd(const Slot& slot);
    void clipEnd();
    bool isClipping() const { return _active; }

    // Cuts a quad (corners as the region attachment orders them, with their
    // texture coordinates) into triangles inside the polygon; false when none
    // of it is inside.
    bool clipQuad(const float* world, const float* uvs, std::vector<Vertex>& vertices,
                  std::vector<unsigned short>& indices) const;

    // The polygon's triangles, as x, y triples of points.
    const std::vector<float>& getTriangles() const { return _triangles; }

private:
    bool _active = false;
    const SlotData* _endSlot = nullptr;
    std::vector<float> _polygon;
    std::vector<float> _triangles;    // counter-clockwise, 6 floats each
    std::vector<float> _triangulated;  // the polygon _triangles were made from
};

}  // namespace spine
