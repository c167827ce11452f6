#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvelCore/component/editorData/ParticleDynamicSequenceData.h"

namespace kx {

// An animated particle texture over the frames of a clip texture.
struct ParticleDynamicTextrueData {
    std::string name;
    std::string clipTextureName;
    int8_t playMode = 0;  // 0 loop, 1 once and hold, other: start frame only
    bool randomStartFrame = false;
    std::vector<ParticleDynamicSequenceData> frames;
};

}  // namespace kx
