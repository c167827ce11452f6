#pragma once
#include "engine/render/RenderCommand.h"

namespace engine {

// Holds a queue of its own: commands added between Renderer::pushGroup(getRenderQueueID()) and
// popGroup() are drawn together, in their order, where the group command stands.
class GroupCommand : public RenderCommand {
public:
    GroupCommand();
    ~GroupCommand();

    void init(float globalZOrder);
    int getRenderQueueID() const { return _renderQueueID; }

private:
    int _renderQueueID = -1;
};

}  // namespace engine
