#pragma once

#include <string>

namespace kx {

// A texture cut into a grid of equal frames, numbered row by row from the
// top left.
struct ParticleClipTextureData {
    std::string name;
    std::string textureFile;
    int columns = 0;
    int rows = 0;
};

}  // namespace kx
