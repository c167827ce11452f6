#pragma once

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace kx {

// Orders points by x, then y (a strict weak order for ordered maps).
struct compareVec2 {
    bool operator()(const engine::Vec2& a, const engine::Vec2& b) const {
        if (a.x != b.x) return a.x < b.x;
        return a.y < b.y;
    }
};

// Orders 3-vectors by x, then y, then z.
struct compareVec3 {
    bool operator()(const engine::Vec3& a, const engine::Vec3& b) const {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    }
};

}  // namespace kx
