#pragma once
#include <cstddef>

#include "engine/render/BlendFunc.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

namespace engine {

class GLProgramState;
class Texture2D;

// Draws a run of textured quads with one texture, program state and blend function. The quads
// are not copied: they must stay valid until the frame has been rendered.
class QuadCommand : public RenderCommand {
public:
    QuadCommand();

    void init(float globalZOrder, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView, uint32_t flags);

    Texture2D* getTexture() const { return _texture; }
    GLProgramState* getGLProgramState() const { return _programState; }
    const BlendFunc& getBlendType() const { return _blend; }
    const V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    std::size_t getQuadCount() const { return _quadCount; }

private:
    Texture2D* _texture = nullptr;
    GLProgramState* _programState = nullptr;
    BlendFunc _blend;
    const V3F_C4B_T2F_Quad* _quads = nullptr;
    std::size_t _quadCount = 0;
};

}  // namespace engine
