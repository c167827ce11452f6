/*
 * Gives a group command its own render queue ID, taken at the first init and returned on
 * destruction.
 */
#include "engine/render/GroupCommand.h"

#include "engine/render/Renderer.h"

namespace engine {

GroupCommand::GroupCommand() { _type = Type::GROUP_COMMAND; }

GroupCommand::~GroupCommand() {
    if (_renderQueueID > 0) Renderer::releaseRenderQueueID(_renderQueueID);
}

void GroupCommand::init(float globalZOrder) {
    RenderCommand::init(globalZOrder, Mat4::IDENTITY, 0);
    // A repeated init keeps the ID.
    if (_renderQueueID <= 0) _renderQueueID = Renderer::allocateRenderQueueID();
}

}  // namespace engine
