#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvelCore/component/editorData/PathPointData.h"

namespace kx {

// A motion path run on an effect node: a start offset from the node's base
// position and a list of points run in sequence.
struct PathData {
    std::string name;
    PathPointData::Vec3 offset, offsetVariance;
    bool loopForever = false;
    int repeatCount = 0;
    int8_t easeType = 0;
    bool rebuildEachPass = false;
    std::vector<PathPointData> points;
};

}  // namespace kx
