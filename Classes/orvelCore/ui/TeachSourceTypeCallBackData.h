#pragma once

#include <functional>

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace kx {

class UITeachLayerBase;

// What a step type does with the tutorial layer's touches and frames. Every
// callback gets the layer and the (tutorial, step) it runs for; the defaults
// accept a touch and do nothing else.
struct TeachSourceTypeCallBackData {
    using TouchBeganFunc = std::function<bool(UITeachLayerBase*, engine::Touch*, engine::Event*, int, int)>;
    using TouchFunc = std::function<void(UITeachLayerBase*, engine::Touch*, engine::Event*, int, int)>;
    using UpdateFunc = std::function<void(UITeachLayerBase*, int, int, float)>;
    using EnterFunc = std::function<void(UITeachLayerBase*, int, int)>;

    int type = -1;
    TouchBeganFunc onTouchBeganCallBack_ = [](UITeachLayerBase*, engine::Touch*, engine::Event*, int, int) {
        return true;
    };
    TouchFunc onTouchMovedCallBack_ = [](UITeachLayerBase*, engine::Touch*, engine::Event*, int, int) {};
    TouchFunc onTouchEndedCallBack_ = [](UITeachLayerBase*, engine::Touch*, engine::Event*, int, int) {};
    UpdateFunc onUpdateCallBack_ = [](UITeachLayerBase*, int, int, float) {};
    EnterFunc onEnter_ = [](UITeachLayerBase*, int, int) {};
};

}  // namespace kx
