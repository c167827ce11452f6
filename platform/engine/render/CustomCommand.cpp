/*
 * Fills in the shared command state through RenderCommand and runs func on execute; an empty func
 * is skipped, since calling it would throw.
 */
#include "engine/render/CustomCommand.h"

namespace engine {

CustomCommand::CustomCommand() { _type = Type::CUSTOM_COMMAND; }

void CustomCommand::init(float globalZOrder, const Mat4& modelView, uint32_t flags) {
    RenderCommand::init(globalZOrder, modelView, flags);
}

void CustomCommand::init(float globalZOrder) { RenderCommand::init(globalZOrder, Mat4::IDENTITY, 0); }

void CustomCommand::execute() const {
    if (func) func();
}

}  // namespace engine
