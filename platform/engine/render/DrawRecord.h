#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLConstants.h"

namespace engine {

class GLProgramState;
class Texture2D;

// What the renderer did for one command of a frame, in drawing order. Pointers are for
// comparison only: they are not retained and may be gone after the frame.
struct DrawRecord {
    enum class Kind {
        QUADS,         // a quad command
        TRIANGLES,     // a triangles command
        CUSTOM,        // a custom command (its function ran)
        CLIP_BEGIN,    // a clipping node starts drawing its stencil
        CLIP_CONTENT,  // the stencil is done; the clipped content follows
        CLIP_END,      // the clipped content is done
        TARGET_BEGIN,  // a render texture starts receiving the draws
        TARGET_END,    // the render texture is done
    };
    Kind kind = Kind::CUSTOM;
    float globalZ = 0.f;
    const void* owner = nullptr;
    Texture2D* texture = nullptr;
    GLuint textureName = 0;
    std::string texturePath;
    GLProgramState* programState = nullptr;
    BlendFunc blend;
    int quadCount = 0;    // quads of a quad command
    int vertexCount = 0;  // vertices of a triangles command (4 per quad for quads)
    int indexCount = 0;
    Color4B color;        // colour of the first vertex (its alpha is the drawn opacity)
    uint8_t opacity = 0;
    Mat4 transform;
    Rect bounds;          // world-space box of the vertices
    int clipDepth = 0;    // clipping nodes around the draw
    bool inStencil = false;  // drawn as a clipping node's stencil
    bool inverted = false;   // for CLIP_BEGIN: the stencil's shape is left out
    float alphaThreshold = 1.f;  // for CLIP_BEGIN
    int target = 0;       // 0 for the screen, else the render texture's number
    std::string name;     // custom commands: their name
};

}  // namespace engine
