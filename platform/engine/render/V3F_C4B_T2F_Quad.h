#pragma once
// Vertex layouts of the drawing commands: position (x, y, z), colour bytes, texture coordinates.
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

struct Tex2F {
    float u = 0.f;
    float v = 0.f;
};

struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// One textured quad; vertex order top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

}  // namespace engine
