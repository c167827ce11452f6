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

    // Replaces the points with those written in the text: points separated
    // by "|", the fields of one point by "&", in the order of the binary path
    // point (kind, duration, duration variance, ease, target x y z and
    // variance, both control points and their variances, then rotation,
    // scale and skew: relative flag, enabled flag, ease, values, variances),
    // then the event count and per event its id, first text, integer
    // parameter, number and second text. Kinds, flags (1 is true), eases and
    // counts are integers, the rest decimals, parsed as kx::Tools does (0 for
    // what does not parse). Fields a point lacks keep their defaults; an
    // empty piece gives no point; a kind or ease beyond a byte reads as -1
    // (no movement).
    void parseStringToPathPointData(const std::string& text);
};

}  // namespace kx
