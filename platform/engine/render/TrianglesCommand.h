#pragma once
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

namespace engine {

class GLProgramState;
class Texture2D;

// Draws indexed textured triangles (a sprite's quad, a polygon). The vertices and indices are not
// copied: they must stay valid until the frame has been rendered.
class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        const V3F_C4B_T2F* verts = nullptr;
        const unsigned short* indices = nullptr;
        int vertCount = 0;
        int indexCount = 0;
    };

    TrianglesCommand();

    void init(float globalZOrder, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend,
              const Triangles& triangles, const Mat4& modelView, uint32_t flags);

    Texture2D* getTexture() const { return _texture; }
    GLProgramState* getGLProgramState() const { return _programState; }
    const BlendFunc& getBlendType() const { return _blend; }
    const Triangles& getTriangles() const { return _triangles; }
    int getVertexCount() const { return _triangles.vertCount; }
    int getIndexCount() const { return _triangles.indexCount; }

private:
    Texture2D* _texture = nullptr;
    GLProgramState* _programState = nullptr;
    BlendFunc _blend;
    Triangles _triangles;
};

}  // namespace engine
