/*
 * Fills a quad command with borrowed pointers and draw settings before it is queued.
 */
#include "engine/render/QuadCommand.h"

namespace engine {

QuadCommand::QuadCommand() { _type = Type::QUAD_COMMAND; }

void QuadCommand::init(float globalZOrder, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView, uint32_t flags) {
    RenderCommand::init(globalZOrder, modelView, flags);
    _texture = texture;
    _programState = programState;
    _blend = blend;
    _quads = quads;
    // A null array counts as no quads, so the renderer's count check also covers null.
    _quadCount = quads ? quadCount : 0;
}

}  // namespace engine
