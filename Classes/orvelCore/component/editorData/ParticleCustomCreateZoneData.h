#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

// A create zone taken from an image: the points particles may be born at,
// each x in the high 16 bits and y in the low 16 bits (pixels, y downward).
struct ParticleCustomCreateZoneData {
    std::string name;
    float originX = 0.0f;
    float originY = 0.0f;
    std::vector<uint32_t> points;
};

}  // namespace kx
