#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Touch;
}

namespace kx {

class UIBase;

// The touch tests the touch-taking widgets share.
class UITouchRules {
public:
    // A press counts as moved once the element has moved this far on either
    // axis since the press began (a list under it was dragged).
    static constexpr float kMovedDistance = 20.f;

    // Whether the element's touch-group bits lie inside the form system's
    // touchGroupMask.
    static bool isInTouchGroupMask(const UIBase& element);
    // Whether the element's enter or exit action (tags 100 and 101) runs.
    static bool isEnterOrOutActionRunning(UIBase& element);
    // The element's position as the engine draws it (scrolled or scaled
    // containers between it and the scene count).
    static engine::Vec2 getEngineWorldPosition(const UIBase& element);
    // The touch's location (GL space) inside the element's world touch
    // rectangle.
    static bool isInWorldTouchRect(const UIBase& element, const engine::Touch& touch);
    // |dx| or |dy| of at least kMovedDistance, unless the form system's
    // ignore-scroll-check flag is set.
    static bool hasMoved(const engine::Vec2& pressPosition, const engine::Vec2& now);
    // Keeps the element alive until the end of the frame (one more
    // reference, autoreleased), so that a callback that takes it off the
    // scene cannot free it under the touch handler still running on it.
    static void keepForFrame(UIBase& element);
};

}  // namespace kx
