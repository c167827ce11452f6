/*
 * Fills a draw command with its state and a checked triangle list, so that the renderer gets
 * indices inside the vertex array or counts of zero.
 */
#include "engine/render/TrianglesCommand.h"

namespace engine {

TrianglesCommand::TrianglesCommand() { _type = Type::TRIANGLES_COMMAND; }

void TrianglesCommand::init(float globalZOrder, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend,
                            const Triangles& triangles, const Mat4& modelView, uint32_t flags) {
    RenderCommand::init(globalZOrder, modelView, flags);
    _texture = texture;
    _programState = programState;
    _blend = blend;
    _triangles = triangles;
    // An index that points past the vertices would read outside them: such a command draws nothing.
    if (!_triangles.verts || !_triangles.indices || _triangles.vertCount <= 0 || _triangles.indexCount <= 0) {
        _triangles.vertCount = _triangles.indexCount = 0;
        return;
    }
    for (int i = 0; i < _triangles.indexCount; ++i) {
        // With 4 vertices, indices 0 to 3 pass and 4 empties the command. The counts change in the
        // command's own copy, not in the caller's struct.
        if (_triangles.indices[i] >= _triangles.vertCount) {
            _triangles.vertCount = _triangles.indexCount = 0;
            return;
        }
    }
}

}  // namespace engine
