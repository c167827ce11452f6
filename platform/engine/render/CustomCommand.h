#pragma once
#include <functional>
#include <string>

#include "engine/render/RenderCommand.h"

namespace engine {

// Runs a function when the renderer reaches it in the frame's order.
class CustomCommand : public RenderCommand {
public:
    CustomCommand();

    void init(float globalZOrder, const Mat4& modelView, uint32_t flags);
    void init(float globalZOrder);
    void execute() const;

    std::function<void()> func;
    // A name shown in the frame's record (for example "DrawNode").
    std::string name;
};

}  // namespace engine
