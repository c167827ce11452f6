#pragma once

#include <cstdint>

namespace kx {

// One frame of an animated particle texture.
struct ParticleDynamicSequenceData {
    int16_t frame = 0;
    int16_t duration = 0;  // in drawn frames
};

}  // namespace kx
