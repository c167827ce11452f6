/*
 * Stores the sort order, transform and flags that command kinds share.
 */
#include "engine/render/RenderCommand.h"

namespace engine {

void RenderCommand::init(float globalZOrder, const Mat4& modelView, uint32_t flags) {
    _globalOrder = globalZOrder;
    _modelView = modelView;
    _flags = flags;
}

}  // namespace engine
