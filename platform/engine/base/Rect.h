/*
 * Stores a rectangle as origin plus size and derives its edges on demand, so there is no cached
 * state to keep in step. The containment and overlap tests compare those edges directly and expect
 * sizes that are not negative. Only the union, which merge() stores back in place, sorts the edges
 * first.
 */
#pragma once
// Axis-aligned rectangle: origin (bottom-left for positive sizes) and size.

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Rect {
public:
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    void setRect(float x, float y, float w, float h) { origin.set(x, y); size.setSize(w, h); }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Tolerant comparison, unlike the exact operator==.
    bool equals(const Rect& o) const { return origin.equals(o.origin) && size.equals(o.size); }
    // Inclusive of the edges.
    bool containsPoint(const Vec2& p) const {
        // With a negative width max lies below min and no point matches: x 10, width -4 gives 10
        // to 6.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True when the rectangles overlap or touch.
    bool intersectsRect(const Rect& r) const {
        // Two rectangles miss each other only if a gap separates them on some axis.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool intersectsCircle(const Vec2& center, float radius) const;
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
    void merge(const Rect& r) { *this = unionWithRect(r); }

    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    static const Rect ZERO;
};

}  // namespace engine
