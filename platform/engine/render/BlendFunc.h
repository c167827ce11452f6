#pragma once
#include "engine/render/GLConstants.h"

namespace engine {

// A source and a destination blend factor.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    // Blending off.
    static const BlendFunc DISABLE;
    // One / one minus source alpha: for textures whose colours are premultiplied by alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Source alpha / one minus source alpha: for straight-alpha textures.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Source alpha / one: adds the colour.
    static const BlendFunc ADDITIVE;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

inline constexpr BlendFunc makeBlendFunc(GLenum s, GLenum d) { return BlendFunc{s, d}; }

}  // namespace engine
