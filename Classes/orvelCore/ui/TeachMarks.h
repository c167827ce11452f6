#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine

namespace kx {

class UITeachLayerBase;

// The marks the step types draw on a tutorial layer. Rectangles and offsets
// are in view coordinates (origin top left, y down); a mark stands at its
// point converted to engine coordinates. Show and exit actions are game
// actions; an id below 0 means none.
class TeachMarks {
public:
    // The tip of a step, read from its parameters.
    struct Tip {
        bool show = false;
        std::string text;
        engine::Rect rect;
        std::string background;
        engine::Vec2 insetOrigin;
        engine::Vec2 insetSize;
        engine::Vec2 padding;
        float lineSpacing = 0.f;
        int showAction = -1;
    };

    // The dimming layer (tag 10 in the clipping node), made when `create` and
    // missing; null otherwise.
    static engine::LayerColor* dimLayer(UITeachLayerBase* layer, bool create);
    // A spotlight image stretched over `rect`, in a node at its centre tagged
    // `tag` in the stencil node. Null when the image is missing.
    static engine::Node* addSpot(UITeachLayerBase* layer, int tag, const std::string& image, const engine::Rect& rect,
                                 int showAction);
    // The tip (tag 14) when it is switched on and has a text.
    static engine::Node* addTip(UITeachLayerBase* layer, const Tip& tip);
    // The hand animation (tag 13) at `at` (view coordinates) when both values
    // of the pair {UI animation id, action id} are 0 or more.
    static engine::Node* addHand(UITeachLayerBase* layer, const std::vector<int>& animation, const engine::Vec2& at,
                                 int showAction);
    // Takes the mark of that tag off: its tag becomes -1 and it leaves after
    // its exit action, or on the engine thread's next run without one (also
    // when the action cannot be made). Nothing when no mark has the tag.
    static void close(UITeachLayerBase* layer, int tag, int exitAction);

    // Runs the action on the node, then `then`; false when it cannot be
    // made (then neither runs).
    static bool runThen(engine::Node* node, int action, std::function<void()> then);

    static engine::Vec2 center(const engine::Rect& rect);
    // Edges included.
    static bool contains(const engine::Rect& rect, const engine::Vec2& point);
    // The engine position of a view point.
    static engine::Vec2 toNode(const engine::Vec2& viewPoint);
};

}  // namespace kx
