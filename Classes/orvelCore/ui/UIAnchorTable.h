#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace kx {

class UIBase;

// Where the widgets that place themselves by anchor type (labels, animation
// boxes, check boxes) stand for their editor rectangle, and where their
// inner nodes go so that these sit at the rectangle's centre (players) or
// with their lower-left corner on the rectangle's (backdrops).
//
// Rows by anchor type (x, y, w, h the rectangle, y from the top; H the design
// height); type 0 and unknown types use the centre row:
//   type  position              player offset   backdrop offset
//   1     (x, H-y)              (w/2, -h/2)     (0, -h)
//   2     (x, H-(y+h))          (w/2, h/2)      (0, 0)
//   3     (x+w, H-y)            (-w/2, -h/2)    (-w, -h)
//   4     (x+w, H-(y+h))        (-w/2, h/2)     (-w, 0)
//   5     (x+w/2, H-y)          (0, -h/2)       (-w/2, -h)
//   6     (x+w/2, H-(y+h))      (0, h/2)        (-w/2, 0)
//   7     (x, H-(y+h/2))        (w/2, 0)        (0, -h/2)
//   8     (x+w, H-(y+h/2))      (-w/2, 0)       (-w, -h/2)
//   0     (x+w/2, H-(y+h/2))    (0, 0)          (-w/2, -h/2)
class UIAnchorTable {
public:
    // The element's editor rectangle with its origin taken relative to the
    // centre of an element parent's rectangle (when the parent has one), so
    // that the positions below come out in the parent's space.
    static engine::Rect placementRect(const UIBase& element);
    static engine::Vec2 position(int type, const engine::Rect& rect);
    static engine::Vec2 playerOffset(int type, const engine::Size& size);
    static engine::Vec2 backdropOffset(int type, const engine::Size& size);
};

}  // namespace kx
